#include "shell/gtk/gtk_key_press.h"

#include <map>
#include <set>

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {
namespace {

// The keys of the numeric keypad that the menu names by their character.
const std::map<guint, const char*>& keypadKeys() {
    static const std::map<guint, const char*> keys{
        {GDK_KEY_KP_Add, "+"}, {GDK_KEY_KP_Subtract, "-"}, {GDK_KEY_KP_Multiply, "*"}, {GDK_KEY_KP_Divide, "/"},
        {GDK_KEY_KP_Equal, "="}, {GDK_KEY_KP_Decimal, "."}, {GDK_KEY_KP_0, "0"}, {GDK_KEY_KP_1, "1"},
        {GDK_KEY_KP_2, "2"}, {GDK_KEY_KP_3, "3"}, {GDK_KEY_KP_4, "4"}, {GDK_KEY_KP_5, "5"},
        {GDK_KEY_KP_6, "6"}, {GDK_KEY_KP_7, "7"}, {GDK_KEY_KP_8, "8"}, {GDK_KEY_KP_9, "9"},
    };
    return keys;
}

// The key as the menu names keys: the character it types, a letter in
// lower case, or the toolkit's name of a key that types none ("F11").
platform::KeyChord chordOf(guint keyval, guint state) {
    platform::KeyChord chord;
    const guint lower = gdk_keyval_to_lower(keyval);
    if (const auto keypad = keypadKeys().find(lower); keypad != keypadKeys().end()) {
        chord.key = keypad->second;
        chord.keypad = true;
    } else if (const gunichar character = gdk_keyval_to_unicode(lower); character != 0 && g_unichar_isgraph(character)) {
        char text[8] = {};
        chord.key.assign(text, std::size_t(g_unichar_to_utf8(character, text)));
    } else if (const char* name = gdk_keyval_name(lower)) {
        chord.key = name;
    }
    if (state & GDK_CONTROL_MASK)
        chord.modifiers |= platform::ModifierCommand;
    if (state & GDK_SHIFT_MASK)
        chord.modifiers |= platform::ModifierShift;
    if (state & GDK_MOD1_MASK)
        chord.modifiers |= platform::ModifierOption;
    if (state & GDK_SUPER_MASK)
        chord.modifiers |= platform::ModifierControl;
    return chord;
}

// The menu's keys have no other modifier (Hyper, Meta).
bool menuModifiersOnly(guint state) {
    return (state & ~guint(GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK)) == 0;
}

// The toolkit's key that opens the menu bar (gtk-menu-bar-accel), as the
// toolkit compares it.
bool isMenuBarKey(const GdkEventKey& event, guint state) {
    GOwned<gchar> accel;
    g_object_get(gtk_settings_get_default(), "gtk-menu-bar-accel", accel.out(), nullptr);
    if (!accel.get() || !*accel.get())
        return false;
    guint key = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    gtk_accelerator_parse(accel.get(), &key, &modifiers);
    return key != 0 && event.keyval == key && state == guint(modifiers & gtk_accelerator_get_default_mod_mask());
}

}  // namespace

platform::KeyPress keyPressOf(const GdkEventKey& event) {
    platform::KeyPress press;
    press.stamp = {event.time, event.hardware_keycode, event.keyval, event.state};
    const guint state = event.state & gtk_accelerator_get_default_mod_mask();
    press.opensMenuBar = isMenuBarKey(event, state);
    // As the toolkit matches accelerators: the key with every modifier held
    // first, then without those the key itself used up (Ctrl+plus is typed
    // with Shift on many layouts), then the same key in the keyboard's other
    // layouts (Ctrl+W where the layout in use types Cyrillic).
    if (menuModifiersOnly(state))
        press.readings.push_back(chordOf(event.keyval, state));
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const auto readAt = [&](gint group) {
        guint keyval = 0;
        GdkModifierType consumed = GdkModifierType(0);
        if (!gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, GdkModifierType(event.state), group,
                                                 &keyval, nullptr, nullptr, &consumed))
            return;
        const guint left = state & ~guint(consumed);
        if (!menuModifiersOnly(left))
            return;
        platform::KeyChord chord = chordOf(keyval, left);
        for (const platform::KeyChord& reading : press.readings) {
            if (reading == chord)
                return;
        }
        press.readings.push_back(std::move(chord));
    };
    readAt(event.group);
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    std::set<gint> groups;
    if (gdk_keymap_get_entries_for_keycode(keymap, event.hardware_keycode, &keys, &keyvals, &count)) {
        for (gint i = 0; i < count; ++i)
            groups.insert(keys[i].group);
        g_free(keys);
        g_free(keyvals);
    }
    for (const gint group : groups) {
        if (group != event.group)
            readAt(group);
    }
    return press;
}

}  // namespace lexora::gtk
