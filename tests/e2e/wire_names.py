"""The wire names of src/base/wire_names.h (schemes, header names, the
bridge's internals), read from that header, their one source, so that the
test pages and checks follow a rename. A test page writes "__WIRE_<Name>__"
where the application's build fills the same name into its scripts."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "base", "wire_names.h")
LINE = re.compile(r'^inline constexpr char ([A-Za-z]+)\[\] = "([^"]*)";', re.M)
PLACEHOLDER = re.compile(r"__WIRE_([A-Za-z0-9_]*)__")


def load():
    with open(HEADER, encoding="utf-8") as source:
        return dict(LINE.findall(source.read()))


NAMES = load()


def fill(text):
    """The text with each "__WIRE_<Name>__" replaced by its value; a name the
    header does not hold is an error."""
    def value(match):
        if match.group(1) not in NAMES:
            raise KeyError("%s names no wire name of %s" % (match.group(0), HEADER))
        return NAMES[match.group(1)]
    return PLACEHOLDER.sub(value, text)
