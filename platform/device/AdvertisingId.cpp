/*
 * Finds the advertising id in one of two ways, chosen at build time. The Android build asks Google
 * Play services through a chain of JNI calls, and a missing class, method or object at one step
 * ends the chain with no id. Other builds take the id from the install ids, which that call may
 * first have to create and save.
 */
#include "platform/device/AdvertisingId.h"

#include "engine/core/Log.h"
#include "platform/device/DeviceIds.h"

#if defined(BANKED_ANDROID)
#include "platform/device/AndroidJni.h"
#endif

namespace banked::platform {

#if defined(BANKED_ANDROID)

std::optional<std::string> LookUpAdvertisingId(const std::string&) {
    using namespace android;
    JNIEnv* env = Env();
    if (env == nullptr) return std::nullopt;
    jclass client = LoadAppClass(env, "com.google.android.gms.ads.identifier.AdvertisingIdClient");
    if (client == nullptr) return std::nullopt;
    std::optional<std::string> result;
    jmethodID getInfo = env->GetStaticMethodID(
        client, "getAdvertisingIdInfo",
        "(Landroid/content/Context;)Lcom/google/android/gms/ads/identifier/AdvertisingIdClient$Info;");
    // The exception check has to come first: a failed lookup leaves a Java exception pending, and
    // most JNI calls are not allowed until it is cleared.
    if (!ClearException(env, "getAdvertisingIdInfo lookup") && getInfo != nullptr) {
        jobject activity = Activity(env);
        jobject info = env->CallStaticObjectMethod(client, getInfo, activity);
        if (!ClearException(env, "getAdvertisingIdInfo") && info != nullptr) {
            jclass infoClass = env->GetObjectClass(info);
            jmethodID getId = env->GetMethodID(infoClass, "getId", "()Ljava/lang/String;");
            // If getId is null, its lookup left an exception pending, which the check below
            // clears.
            jstring id = getId ? static_cast<jstring>(env->CallObjectMethod(info, getId)) : nullptr;
            if (!ClearException(env, "getId") && id != nullptr) {
                const char* chars = env->GetStringUTFChars(id, nullptr);
                if (chars != nullptr) {
                    // Copied before the release, because chars is invalid afterwards.
                    result = std::string(chars);
                    env->ReleaseStringUTFChars(id, chars);
                }
                env->DeleteLocalRef(id);
            }
            env->DeleteLocalRef(infoClass);
            env->DeleteLocalRef(info);
        }
        env->DeleteLocalRef(activity);
    }
    env->DeleteLocalRef(client);
    return result;
}

#else

std::optional<std::string> LookUpAdvertisingId(const std::string& dataFolder) {
    auto ids = LoadOrCreateDeviceIds(dataFolder);
    if (!ids) return std::nullopt;
    return ids->advertisingId;
}

#endif

}  // namespace banked::platform
