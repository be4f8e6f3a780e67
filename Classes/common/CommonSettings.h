// The player settings and the language, as the common services read them.
//
// The sound gateway honours the music and effects switches from here and the
// text table picks its language from here. The shell's global holders own the
// real values: they either write into the built-in holder at start-up or
// install their own source with setCommonSettings().
#pragma once

#include <string>

class CommonSettings {
public:
    virtual ~CommonSettings() = default;
    virtual bool bOpenMusic() const = 0;
    virtual bool bOpenEffect() const = 0;
    virtual bool bOpenSmooth() const = 0;
    // Language code of the device ("en", "in", "th", "vi", ...).
    virtual std::string language() const = 0;
};

// A plain holder: the three setup flags (music, sound effects, smooth mode;
// all off until the shell loads them from the store)
// and the language code, "en" by default.
class LocalCommonSettings final : public CommonSettings {
public:
    bool bOpenMusic() const override { return m_bSetUp[0]; }
    bool bOpenEffect() const override { return m_bSetUp[1]; }
    bool bOpenSmooth() const override { return m_bSetUp[2]; }
    std::string language() const override { return m_strLanguage; }

    bool m_bSetUp[3] = {false, false, false};
    std::string m_strLanguage = "en";
};

// The active source (the built-in holder unless another was installed).
const CommonSettings& commonSettings();
// The built-in holder.
LocalCommonSettings& builtinCommonSettings();
// Installs a source that outlives its use; nullptr restores the built-in holder.
void setCommonSettings(const CommonSettings* source);
