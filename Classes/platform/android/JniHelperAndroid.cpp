// Android side of the platform bridge: the outgoing calls into the Java class
// "com/util/jni/JniHelper" and the two exported entry points it calls back.
// Built only for Android (and compile-checked on desktop).
#include <jni.h>

#include <cstring>
#include <memory>
#include <string>

#include "Classes/platform/JniSink.h"

namespace {

// Null until JNI_OnLoad stores the VM; until then currentEnv returns null and both commands give
// up quietly.
JavaVM* g_vm = nullptr;
const char* const kHelperClass = "com/util/jni/JniHelper";

// A JNIEnv is valid only on its own thread, so it is looked up for every call instead of being
// kept. A thread the VM does not know yet is attached first. Callers must test for null.
JNIEnv* currentEnv() {
    if (g_vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    }
    return env;
}

// Copies the characters so that the buffer borrowed from the VM can be released before returning.
// A null string reads as empty text.
std::string toString(JNIEnv* env, jstring s) {
    if (s == nullptr) return std::string();
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars != nullptr ? chars : "";
    if (chars != nullptr) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Calls the Java side; the desktop build answers through DesktopPlatform instead.
class JavaPlatform : public PlatformBackend {
public:
    void command(int command, const std::string& argument) override {
        JNIEnv* env = currentEnv();
        if (env == nullptr) return;
        jclass cls = env->FindClass(kHelperClass);
        // A failed lookup leaves a Java exception pending, and it has to be cleared before this
        // thread makes ordinary JNI calls again.
        if (cls == nullptr) {
            env->ExceptionClear();
            return;
        }
        // The signature means (int, String) returning void and must match the Java method exactly;
        // otherwise the id is null and an exception is pending.
        jmethodID m = env->GetStaticMethodID(cls, "callJavaCommand", "(ILjava/lang/String;)V");
        if (m != nullptr) {
            jstring arg = env->NewStringUTF(argument.c_str());
            env->CallStaticVoidMethod(cls, m, static_cast<jint>(command), arg);
            env->DeleteLocalRef(arg);
        }
        // Covers both a missing method and an exception thrown by the Java method.
        if (env->ExceptionCheck()) env->ExceptionClear();
        // On a natively attached thread no return to Java frees local references, so they would
        // pile up with every command.
        env->DeleteLocalRef(cls);
    }

    bool commandStr(int command, const std::string& argument, std::string& answer) override {
        JNIEnv* env = currentEnv();
        if (env == nullptr) return false;
        jclass cls = env->FindClass(kHelperClass);
        if (cls == nullptr) {
            env->ExceptionClear();
            return false;
        }
        bool found = false;
        jmethodID m = env->GetStaticMethodID(cls, "callJavaCommandStr",
                                             "(ILjava/lang/String;)Ljava/lang/String;");
        if (m != nullptr) {
            jstring arg = env->NewStringUTF(argument.c_str());
            auto result = static_cast<jstring>(
                env->CallStaticObjectMethod(cls, m, static_cast<jint>(command), arg));
            // A null result from Java still counts as an answer, with empty text; false is kept
            // for a missing environment, class or method.
            answer = toString(env, result);
            found = true;
            if (result != nullptr) env->DeleteLocalRef(result);
            env->DeleteLocalRef(arg);
        }
        if (env->ExceptionCheck()) env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return found;
    }
};

}  // namespace

extern "C" {

// The VM calls this when the library is loaded, so the backend is in place before Java can call
// the entry points below. The returned version is the one currentEnv asks for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JniSink::setBackend(std::make_shared<JavaPlatform>());
    return JNI_VERSION_1_6;
}

// The exported name spells out package, class and method, so renaming the Java side breaks the
// binding. The callback runs on whichever thread Java calls from.
JNIEXPORT void JNICALL Java_com_util_jni_JniHelper_callCCommand(JNIEnv* env, jclass, jint command,
                                                                jstring text) {
    JniSink::javaCallback(command, toString(env, text));
}

// Ignores its arguments and returns an empty Java string, not null.
JNIEXPORT jstring JNICALL Java_com_util_jni_JniHelper_callCCommandGetStr(JNIEnv* env, jclass, jint,
                                                                         jstring) {
    return env->NewStringUTF("");
}

}  // extern "C"
