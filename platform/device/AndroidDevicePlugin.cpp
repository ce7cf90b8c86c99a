// Android vibration: the game's Java class "com.orvane.sdk.SDKInterface", made once with no
// arguments and given the activity through "init"; "vibrate" takes (float, int) and
// "canvelVibrate" (spelled so on the Java side) takes nothing. See docs/android.md.
#if defined(BANKED_ANDROID)

#include "engine/core/Log.h"
#include "platform/device/AndroidJni.h"
#include "platform/device/DevicePlugin.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Device";
constexpr const char* kPluginClass = "com.orvane.sdk.SDKInterface";

// Holds the Java object and its method ids for the life of the plugin. Setup may stop at several
// points without throwing; plugin_ then stays null and both vibration calls do nothing, so callers
// need no check of their own.
class AndroidDevicePlugin final : public DevicePlugin {
  public:
    AndroidDevicePlugin() {
        JNIEnv* env = android::Env();
        if (env == nullptr) return;
        jclass local = android::LoadAppClass(env, kPluginClass);
        if (local == nullptr) {
            LogError(kTag, std::string("cannot load ") + kPluginClass);
            return;
        }
        // A local reference is valid only on this thread and for a limited time. The global one
        // lets later calls, possibly from other threads, use the class, and keeps it loaded so
        // that the method ids stay valid.
        class_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        jmethodID constructor = env->GetMethodID(class_, "<init>", "()V");
        vibrate_ = env->GetMethodID(class_, "vibrate", "(FI)V");
        cancel_ = env->GetMethodID(class_, "canvelVibrate", "()V");
        jmethodID init = env->GetMethodID(class_, "init", "(Landroid/app/Activity;)V");
        if (android::ClearException(env, "SDKInterface methods") || constructor == nullptr) return;
        jobject object = env->NewObject(class_, constructor);
        if (android::ClearException(env, "new SDKInterface") || object == nullptr) return;
        // Kept globally for the same reason; the destructor releases it.
        plugin_ = env->NewGlobalRef(object);
        env->DeleteLocalRef(object);
        if (init != nullptr) {
            jobject activity = android::Activity(env);
            env->CallVoidMethod(plugin_, init, activity);
            // An exception from init is logged and cleared, but the object stays in use.
            android::ClearException(env, "SDKInterface.init");
            env->DeleteLocalRef(activity);
        }
    }
    ~AndroidDevicePlugin() override {
        JNIEnv* env = android::Env();
        if (env == nullptr) return;
        if (plugin_ != nullptr) env->DeleteGlobalRef(plugin_);
        if (class_ != nullptr) env->DeleteGlobalRef(class_);
    }

    // The arguments pass through a C variadic call that does not check them, so their types must
    // match the "(FI)V" signature used for the lookup.
    void Vibrate(float duration, int amplitude) override {
        JNIEnv* env = android::Env();
        if (env == nullptr || plugin_ == nullptr || vibrate_ == nullptr) return;
        env->CallVoidMethod(plugin_, vibrate_, static_cast<jfloat>(duration), static_cast<jint>(amplitude));
        // A Java exception left pending here would break the next JNI call on this thread,
        // wherever it is made.
        android::ClearException(env, "SDKInterface.vibrate");
    }

    void CancelVibrate() override {
        JNIEnv* env = android::Env();
        if (env == nullptr || plugin_ == nullptr || cancel_ == nullptr) return;
        env->CallVoidMethod(plugin_, cancel_);
        android::ClearException(env, "SDKInterface.canvelVibrate");
    }

  private:
    jclass class_ = nullptr;
    jobject plugin_ = nullptr;
    jmethodID vibrate_ = nullptr;
    jmethodID cancel_ = nullptr;
};

}  // namespace

// Never returns null, even when the Java class could not be loaded; the result is then a plugin
// that does nothing.
std::unique_ptr<DevicePlugin> MakeDevicePlugin() { return std::make_unique<AndroidDevicePlugin>(); }

}  // namespace banked::platform

#endif  // BANKED_ANDROID
