#pragma once
// A keyboard accelerator of a menu item: a set of modifiers and one key, and
// its key equivalent and modifier mask on the native menu item.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace lexora::shell {

enum class Modifier { Shift, Control, Option, Command, Meta };

class Accelerator {
public:
    // Meta is stored as Command.
    Accelerator(std::initializer_list<Modifier> modifiers, std::string key);

    bool has(Modifier modifier) const;
    const std::string& key() const { return key_; }
    // The key equivalent: a letter key in lower case.
    std::string keyEquivalent() const;
    // Shift bit 17, Control bit 18, Option bit 19, Command bit 20.
    std::uint64_t modifierMask() const;
    bool operator==(const Accelerator&) const = default;

private:
    bool shift_ = false;
    bool control_ = false;
    bool option_ = false;
    bool command_ = false;
    std::string key_;
};

}  // namespace lexora::shell
