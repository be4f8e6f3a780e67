// Minimal declarations of the JNI types and calls the Android bridge uses,
// so that file is compile-checked on desktop builds. Never linked.
#pragma once

#include <cstdint>

using jint = std::int32_t;
using jboolean = std::uint8_t;
class _jobject {};
// Deriving from _jobject lets a jclass or jstring pass as a jobject, as DeleteLocalRef needs, and
// permits the static_cast from jobject to jstring.
class _jclass : public _jobject {};
class _jstring : public _jobject {};
using jobject = _jobject*;
using jclass = _jclass*;
using jstring = _jstring*;
// Left incomplete because method ids are only passed along and compared with null.
struct _jmethodID;
using jmethodID = _jmethodID*;

#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#define JNI_OK 0
#define JNI_EDETACHED (-2)
// Major version 1 in the upper 16 bits, minor version 6 in the lower.
#define JNI_VERSION_1_6 0x00010006

struct _JNIEnv {
    jclass FindClass(const char* name);
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* sig);
    // Variadic arguments are not checked against the signature, so callers must pass the exact JNI
    // types.
    void CallStaticVoidMethod(jclass cls, jmethodID method, ...);
    jobject CallStaticObjectMethod(jclass cls, jmethodID method, ...);
    jstring NewStringUTF(const char* utf);
    const char* GetStringUTFChars(jstring s, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring s, const char* chars);
    void DeleteLocalRef(jobject o);
    jboolean ExceptionCheck();
    void ExceptionClear();
};
using JNIEnv = _JNIEnv;

struct _JavaVM {
    jint GetEnv(void** env, jint version);
    jint AttachCurrentThread(JNIEnv** env, void* args);
};
using JavaVM = _JavaVM;
