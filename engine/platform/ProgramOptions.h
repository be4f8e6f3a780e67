#pragma once
// ProgramOptions: the command line of every program of the game, read one way.
//
//   program --help (or -h)  the usage on stdout, exit 0
//   a refused command line  one line "program: reason" and the usage on
//                           stderr, exit 2
//
// Results go to stdout and diagnostics to stderr. A program declares its
// options, then calls parseOrStop:
//
//   engine::ProgramOptions cli("soak", "usage: soak [--minutes N] ...\n");
//   cli.whole("--minutes", 1, 100000, options.minutes).flag("--hour", [&] { ... });
//   if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
//
// What every program accepts alike:
//   - a value is the next argument, whatever it looks like (--out -dir), or
//     the text after '=' (--out=dir); an option at the end of the line
//     "needs a value";
//   - numbers are strict (engine/platform/NumberText.h): the whole text is
//     the number, it fits and lies in the option's range; a text value may
//     not be empty;
//   - an option may be given again: each is checked, the last one counts;
//   - "--" ends the options: what follows are words (file names) even when
//     they start with '-';
//   - the first refused argument is the one reported, its control bytes shown
//     as '?' so the reason stays one line.
//
// Header-only, so the build tools (which link nothing of the engine) use it
// too.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/NumberText.h"

namespace engine {

// The text of an argument as an error line shows it: control bytes become
// '?' so the line stays one line.
inline std::string shownArgument(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

// The checks behind the value options, for values a program reads in parts
// (--bankroll COINS,PEARLS). Each reads the value text of option name into
// out, or puts one line naming the option, the accepted values and the text
// into why.
inline bool readRealOption(const std::string& name, const std::string& text, double lo, double hi,
                           double& out, std::string& why) {
    if (parseRealNumber(text, lo, hi, out)) return true;
    char range[96];
    std::snprintf(range, sizeof range, " wants a number from %.10g to %.10g, not '", lo, hi);
    why = shownArgument(name) + range + shownArgument(text) + "'";
    return false;
}

inline bool readWholeOption(const std::string& name, const std::string& text, long long lo,
                            long long hi, long long& out, std::string& why) {
    if (parseWholeNumber(text, lo, hi, out)) return true;
    why = shownArgument(name) + " wants a whole number from " + std::to_string(lo) + " to " +
          std::to_string(hi) + ", not '" + shownArgument(text) + "'";
    return false;
}

inline bool readTextOption(const std::string& name, const std::string& text, std::string& out,
                           std::string& why) {
    if (text.empty()) {
        why = shownArgument(name) + " wants a value, not an empty text";
        return false;
    }
    out = text;
    return true;
}

class ProgramOptions {
public:
    // Takes the value text of an option; false with one line in why refuses it.
    using Take = std::function<bool(const std::string& value, std::string& why)>;

    // program: "fishsim"; usage: the whole usage text, ending in a newline.
    ProgramOptions(std::string program, std::string usage)
        : m_program(std::move(program)), m_usage(std::move(usage)) {}

    // --- declaring the options (names are spelled in full: "--seconds") ---

    // An option without a value: sets on, or calls seen, each time it is given.
    ProgramOptions& flag(const std::string& name, bool& on) {
        return flag(name, [&on] { on = true; });
    }
    ProgramOptions& flag(const std::string& name, std::function<void()> seen) {
        m_options.push_back({name, std::move(seen), nullptr});
        return *this;
    }
    // An option with a value that the program checks itself.
    ProgramOptions& value(const std::string& name, Take take) {
        m_options.push_back({name, nullptr, std::move(take)});
        return *this;
    }
    // A text that may not be empty. given (when not null) is set once it is.
    ProgramOptions& text(const std::string& name, std::string& out, bool* given = nullptr) {
        return value(name, [name, &out, given](const std::string& v, std::string& why) {
            if (!readTextOption(name, v, out, why)) return false;
            if (given != nullptr) *given = true;
            return true;
        });
    }
    // A whole number in [lo, hi] (a range the type Int holds).
    template <class Int>
    ProgramOptions& whole(const std::string& name, long long lo, long long hi, Int& out,
                          bool* given = nullptr) {
        static_assert(std::is_integral<Int>::value, "a whole number option fills an integer");
        lo = std::max<long long>(lo, static_cast<long long>(std::numeric_limits<Int>::min()));
        if (static_cast<unsigned long long>(std::numeric_limits<Int>::max()) <
            static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            hi = std::min<long long>(hi, static_cast<long long>(std::numeric_limits<Int>::max()));
        }
        return value(name, [name, lo, hi, &out, given](const std::string& v, std::string& why) {
            long long n = 0;
            if (!readWholeOption(name, v, lo, hi, n, why)) return false;
            out = static_cast<Int>(n);
            if (given != nullptr) *given = true;
            return true;
        });
    }
    // A finite real number in [lo, hi].
    ProgramOptions& real(const std::string& name, double lo, double hi, double& out,
                         bool* given = nullptr) {
        return value(name, [name, lo, hi, &out, given](const std::string& v, std::string& why) {
            if (!readRealOption(name, v, lo, hi, out, why)) return false;
            if (given != nullptr) *given = true;
            return true;
        });
    }
    // The arguments that are not options (file names, commands), in order.
    // Without this a program refuses any such argument.
    ProgramOptions& words(std::vector<std::string>& out) {
        m_words = &out;
        return *this;
    }

    // --- reading the command line ---

    // Reads the arguments (without the program's name). False with one line
    // in error for the first refused argument. --help or -h anywhere before
    // "--" sets helpAsked(), which wins over any refusal.
    bool parse(const std::vector<std::string>& args, std::string& error) {
        m_help = false;
        for (const std::string& a : args) {
            if (a == "--") break;
            if (a == "--help" || a == "-h") m_help = true;
        }
        bool optionsEnded = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (!optionsEnded && a == "--") {
                optionsEnded = true;
                continue;
            }
            if (optionsEnded || a.size() < 2 || a[0] != '-') {
                if (m_words == nullptr) {
                    error = "unexpected argument '" + shownArgument(a) + "'";
                    return false;
                }
                m_words->push_back(a);
                continue;
            }
            if (a == "--help" || a == "-h") continue;
            std::string name = a;
            std::optional<std::string> inlineValue;
            const std::size_t equals = a.find('=');
            if (a.compare(0, 2, "--") == 0 && equals != std::string::npos) {
                name = a.substr(0, equals);
                inlineValue = a.substr(equals + 1);
            }
            const Option* option = find(name);
            if (option == nullptr) {
                error = "unknown option " + shownArgument(a);
                return false;
            }
            if (option->seen) {
                if (inlineValue) {
                    error = shownArgument(name) + " takes no value";
                    return false;
                }
                option->seen();
                continue;
            }
            if (!inlineValue && i + 1 >= args.size()) {
                error = shownArgument(name) + " needs a value";
                return false;
            }
            const std::string& v = inlineValue ? *inlineValue : args[++i];
            if (!option->take(v, error)) return false;
        }
        return true;
    }
    bool parse(int argc, const char* const* argv, std::string& error) {
        return parse(arguments(argc, argv), error);
    }
    bool helpAsked() const { return m_help; }

    // The whole convention: nothing when the program goes on; otherwise the
    // exit code after the usage was printed (0 for help, 2 for a refusal).
    std::optional<int> parseOrStop(const std::vector<std::string>& args) {
        std::string error;
        const bool ok = parse(args, error);
        if (m_help) {
            std::fputs(m_usage.c_str(), stdout);
            return 0;
        }
        if (!ok) return refuse(error);
        return std::nullopt;
    }
    std::optional<int> parseOrStop(int argc, const char* const* argv) {
        return parseOrStop(arguments(argc, argv));
    }

    // For a check after parsing (a missing option, options that exclude each
    // other): prints "program: reason" and the usage on stderr; returns 2.
    int refuse(const std::string& reason) const {
        std::fprintf(stderr, "%s: %s\n%s", m_program.c_str(), reason.c_str(), m_usage.c_str());
        return 2;
    }
    const std::string& usage() const { return m_usage; }

private:
    struct Option {
        std::string name;
        std::function<void()> seen;  // a flag
        Take take;                   // an option with a value
    };

    static std::vector<std::string> arguments(int argc, const char* const* argv) {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        return args;
    }
    // The last declaration of a name counts.
    const Option* find(const std::string& name) const {
        for (auto it = m_options.rbegin(); it != m_options.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }

    std::string m_program;
    std::string m_usage;
    std::vector<Option> m_options;
    std::vector<std::string>* m_words = nullptr;
    bool m_help = false;
};

}  // namespace engine
