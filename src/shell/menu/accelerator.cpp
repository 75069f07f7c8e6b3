#include "shell/menu/accelerator.h"

#include "shell/platform/native_menu.h"

namespace lexora::shell {

Accelerator::Accelerator(std::initializer_list<Modifier> modifiers, std::string key) : key_(std::move(key)) {
    for (const Modifier modifier : modifiers) {
        switch (modifier) {
        case Modifier::Shift:
            shift_ = true;
            break;
        case Modifier::Control:
            control_ = true;
            break;
        case Modifier::Option:
            option_ = true;
            break;
        case Modifier::Command:
        case Modifier::Meta:
            command_ = true;
            break;
        }
    }
}

bool Accelerator::has(Modifier modifier) const {
    switch (modifier) {
    case Modifier::Shift:
        return shift_;
    case Modifier::Control:
        return control_;
    case Modifier::Option:
        return option_;
    case Modifier::Command:
    case Modifier::Meta:
        return command_;
    }
    return false;
}

std::string Accelerator::keyEquivalent() const {
    std::string equivalent = key_;
    for (char& c : equivalent) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return equivalent;
}

std::uint64_t Accelerator::modifierMask() const {
    std::uint64_t mask = 0;
    if (shift_)
        mask |= platform::ModifierShift;
    if (control_)
        mask |= platform::ModifierControl;
    if (option_)
        mask |= platform::ModifierOption;
    if (command_)
        mask |= platform::ModifierCommand;
    return mask;
}

}  // namespace lexora::shell
