/*
 * Gives the Android code its JNI environment and activity through SDL, and builds class loading
 * and exception handling on top of them. LoadAppClass goes from the activity to its class loader
 * and from there to the wanted class, with ClearException after the Java calls so that a failure
 * ends as a null result.
 */
#if defined(BANKED_ANDROID)

#include "platform/device/AndroidJni.h"

#include <SDL.h>
#include <SDL_system.h>

#include "engine/core/Log.h"

namespace banked::platform::android {

JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

jobject Activity(JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); }

bool ClearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    LogWarning("Device", std::string("Java exception in ") + what);
    return true;
}

// The name keeps its dots, as in "java.lang.String", because ClassLoader.loadClass expects them;
// JNI's own FindClass would want slashes.
jclass LoadAppClass(JNIEnv* env, const char* dottedName) {
    jobject activity = Activity(env);
    if (activity == nullptr) return nullptr;
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getClassLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getClassLoader ? env->CallObjectMethod(activity, getClassLoader) : nullptr;
    jclass result = nullptr;
    if (!ClearException(env, "getClassLoader") && loader != nullptr) {
        jclass loaderClass = env->GetObjectClass(loader);
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = env->NewStringUTF(dottedName);
        result = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        // The value returned by a call that threw must not be used, so it is replaced by nullptr.
        if (ClearException(env, dottedName)) result = nullptr;
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
    return result;
}

}  // namespace banked::platform::android

#endif  // BANKED_ANDROID
