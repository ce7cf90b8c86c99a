#pragma once
// JNI helpers for the Android build (BANKED_ANDROID). Classes of the app are loaded through
// the activity's class loader: FindClass on SDL's native game thread only sees the system
// classes.
#if defined(BANKED_ANDROID)

#include <jni.h>

#include <string>

namespace banked::platform::android {

JNIEnv* Env();
// A new local reference to the current activity (the caller deletes it).
jobject Activity(JNIEnv* env);
// Loads an app class by its dotted name; a local reference, or nullptr with the Java
// exception cleared and logged.
jclass LoadAppClass(JNIEnv* env, const char* dottedName);
// Clears a pending Java exception; true if there was one (logged with `what`).
bool ClearException(JNIEnv* env, const char* what);

}  // namespace banked::platform::android

#endif  // BANKED_ANDROID
