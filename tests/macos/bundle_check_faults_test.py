#!/usr/bin/env python3
"""The macOS bundle check refuses the bundles it must refuse.

Compiles a small Objective-C program for arm64-apple-macos (one class, the
bundle's principal class) and a small library standing for uriparser, links
them with ld64.lld against the stubs in scripts/macos-stubs/ and assembles a
bundle around them, once as the macOS build makes it (which must pass, with
the library named by the build and with the library in
Contents/Frameworks) and once for each planted fault (each must fail with
its own message): a library outside the system and the bundle (uriparser
from Homebrew's prefix, as the executable linked it before the bundle
embedded it), an @rpath library the bundle does not carry, a second rpath,
a deployment target other than the Info.plist's, a principal class the
executable does not define, and in the embedded library: one built for a
newer macOS than the bundle's (as Homebrew's bottle for the runner's
system), one still named by its Homebrew path, one without an arm64 image,
one without a signature, one changed after it was signed.
"""
import argparse
import pathlib
import plistlib
import shutil
import subprocess
import sys
import tempfile

PROGRAM = """
#import <Foundation/Foundation.h>
__attribute__((objc_subclassing_restricted))
@interface LXApplication : NSObject
@end
@implementation LXApplication
@end
extern "C" int uriParseSingleUriA(void*, const char*, const char**);
int main() {
    return uriParseSingleUriA(nullptr, "", nullptr) + (LXApplication.class ? 0 : 1);
}
"""

LIBRARY = """
int uriParseSingleUriA(void* uri, const char* first, const char** after) {
    return uri == 0 && first != 0 && after == 0 ? 0 : 1;
}
"""

HOMEBREW = "/opt/homebrew/opt/uriparser/lib/liburiparser.1.dylib"
BUNDLE_NAME = "@rpath/liburiparser.1.dylib"

# name, what changes, the message the check must print. "library" puts a
# library into Contents/Frameworks, linked with those changes.
CASES = [
    ("as built", {}, None),
    ("as built, library embedded", {"library": {}}, None),
    ("Homebrew library", {"uriparser": HOMEBREW}, "library outside the system and the bundle"),
    ("library not carried", {"embedded_here": False}, "is not in Contents/Frameworks"),
    ("second rpath", {"rpaths": ["@executable_path/../Frameworks", "/opt/homebrew/lib"]}, "rpaths"),
    ("deployment target", {"minos": "11.0"}, "not 12.0"),
    ("principal class", {"principal": "NSApplication"}, "is not a class the executable defines"),
    ("library for a newer macOS", {"library": {"minos": "14.0"}}, "newer than 12.0"),
    ("library named by its Homebrew path", {"library": {"install_name": HOMEBREW}}, "not @rpath/liburiparser.1.dylib"),
    ("library without arm64", {"library": {"arch": "x86_64"}}, "no arm64 image"),
    ("library unsigned", {"library": {"unsigned": True}}, "not signed"),
    ("library changed after signing", {"library": {"changed": True}}, "changed after signing"),
]


def link_library(objects: dict[str, pathlib.Path], stubs: pathlib.Path, out: pathlib.Path, change: dict) -> str | None:
    """Links the stand-in library into out; the linker's complaint if it fails."""
    arch = change.get("arch", "arm64")
    minos = change.get("minos", "12.0")
    command = ["ld64.lld-19", "-dylib", "-arch", arch, "-platform_version", "macos", minos, minos,
               "-install_name", change.get("install_name", BUNDLE_NAME), "-o", str(out), str(objects[arch])]
    # The stubs are arm64's; the library calls nothing.
    command += [str(stubs / "libSystem.tbd")] if arch == "arm64" else ["-undefined", "dynamic_lookup"]
    if change.get("unsigned"):
        command.append("-no_adhoc_codesign")
    linked = run(command)
    if linked.returncode != 0:
        return linked.stderr.strip()
    if change.get("changed"):
        data = bytearray(out.read_bytes())
        # A byte of the first page's code after the load commands, as an
        # install_name_tool run without signing again leaves it.
        data[0x3FF0] ^= 0xFF
        out.write_bytes(bytes(data))
    return None


def run(command: list[str], **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", required=True)
    parser.add_argument("--stubs", required=True)
    parser.add_argument("--typecheck", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()

    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        source = scratch / "probe.mm"
        source.write_text(PROGRAM)
        out = scratch / "objects"
        compiled = run([args.typecheck, "--build", args.build, "--objects", str(out), str(source)])
        if compiled.returncode != 0:
            print(compiled.stdout + compiled.stderr)
            return 1
        objects = sorted(out.glob("*.o"))
        library_source = scratch / "library.c"
        library_source.write_text(LIBRARY)
        library_objects = {}
        for arch in ("arm64", "x86_64"):
            library_objects[arch] = scratch / f"library-{arch}.o"
            built = run(["clang-19", "-target", f"{arch}-apple-macos12.0", "-ffreestanding", "-c",
                         "-o", str(library_objects[arch]), str(library_source)])
            if built.returncode != 0:
                print(built.stdout + built.stderr)
                return 1

        for name, change, message in CASES:
            case = scratch / name.replace(" ", "-")
            case.mkdir()
            stubs = case / "stubs"
            shutil.copytree(args.stubs, stubs)
            uriparser = stubs / "uriparser.tbd"
            if "uriparser" in change:
                uriparser.write_text(uriparser.read_text().replace("@rpath/liburiparser.1.dylib", change["uriparser"]))
            minos = change.get("minos", "12.0")
            rpaths = change.get("rpaths", ["@executable_path/../Frameworks"])
            app = case / "Probe.app"
            (app / "Contents" / "MacOS").mkdir(parents=True)
            executable = app / "Contents" / "MacOS" / "Probe"
            command = ["ld64.lld-19", "-arch", "arm64", "-platform_version", "macos", minos, minos,
                       "-o", str(executable), *map(str, objects),
                       str(stubs / "libobjc.tbd"), str(stubs / "libSystem.tbd"), str(uriparser),
                       str(stubs / "Foundation.tbd"), str(stubs / "CoreFoundation.tbd")]
            for rpath in rpaths:
                command += ["-rpath", rpath]
            linked = run(command)
            if linked.returncode != 0:
                failures.append(f"{name}: the probe did not link: {linked.stderr.strip()}")
                continue
            if "library" in change:
                (app / "Contents" / "Frameworks").mkdir()
                complaint = link_library(library_objects, stubs, app / "Contents" / "Frameworks" / "liburiparser.1.dylib",
                                         change["library"])
                if complaint:
                    failures.append(f"{name}: the library did not link: {complaint}")
                    continue
            plist = {"CFBundleExecutable": "Probe", "LSMinimumSystemVersion": "12.0",
                     "NSPrincipalClass": change.get("principal", "LXApplication")}
            (app / "Contents" / "Info.plist").write_bytes(plistlib.dumps(plist))
            check = [args.check, "--minimum", "12.0"]
            if change.get("embedded_here", True) and "library" not in change:
                check += ["--embedded-here", "liburiparser.1.dylib"]
            result = run([*check, str(app)])
            output = result.stdout + result.stderr
            if message is None and result.returncode != 0:
                failures.append(f"{name}: refused:\n{output}")
            elif message is not None and (result.returncode == 0 or message not in output):
                failures.append(f"{name}: not refused with '{message}':\n{output}")
            else:
                print(f"{'passed ' if message is None else 'refused'} {name}"
                      + ("" if message is None else f": {message}"))
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
