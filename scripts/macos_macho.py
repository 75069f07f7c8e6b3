"""Reads what dyld reads of a Mach-O file: the architecture and file type,
the platform and minimum system version, the libraries it loads, its
install name and rpaths, and whether its code signature covers its bytes.
Used by scripts/macos-bundle-check; needs nothing but Python, so that the
same reading runs on Linux and on a Mac.
"""
import dataclasses
import hashlib
import pathlib
import struct

MH_MAGIC_64 = 0xFEEDFACF
FAT_MAGIC = 0xCAFEBABE
CPU_TYPE_ARM64 = 0x0100000C
MH_EXECUTE = 2
MH_DYLIB = 6
PLATFORM_MACOS = 1

LC_LOAD_DYLIB = 0xC
LC_ID_DYLIB = 0xD
LC_CODE_SIGNATURE = 0x1D
LC_LAZY_LOAD_DYLIB = 0x20
LC_VERSION_MIN_MACOSX = 0x24
LC_BUILD_VERSION = 0x32
LC_LOAD_WEAK_DYLIB = 0x80000018
LC_RPATH = 0x8000001C
LC_REEXPORT_DYLIB = 0x8000001F
LC_LOAD_UPWARD_DYLIB = 0x80000023
LOADS = {LC_LOAD_DYLIB, LC_LAZY_LOAD_DYLIB, LC_LOAD_WEAK_DYLIB, LC_REEXPORT_DYLIB, LC_LOAD_UPWARD_DYLIB}

CSMAGIC_EMBEDDED_SIGNATURE = 0xFADE0CC0
CSMAGIC_CODEDIRECTORY = 0xFADE0C02
HASHES = {1: hashlib.sha1, 2: hashlib.sha256, 3: hashlib.sha256, 4: hashlib.sha384}


@dataclasses.dataclass
class MachO:
    cputype: int
    filetype: int
    platform: int | None = None
    minos: str | None = None
    install_name: str | None = None
    libraries: list[str] = dataclasses.field(default_factory=list)
    rpaths: list[str] = dataclasses.field(default_factory=list)
    # None: no LC_CODE_SIGNATURE; otherwise why the signature does not cover
    # the file ("" when it does).
    signature_fault: str | None = None


def is_macho(path: pathlib.Path) -> bool:
    with path.open("rb") as file:
        head = file.read(4)
    return len(head) == 4 and (struct.unpack("<I", head)[0] == MH_MAGIC_64 or struct.unpack(">I", head)[0] == FAT_MAGIC)


def version(packed: int) -> str:
    text = f"{packed >> 16}.{(packed >> 8) & 0xFF}"
    return text + (f".{packed & 0xFF}" if packed & 0xFF else "")


def arm64_slice(data: bytes) -> bytes | None:
    """The arm64 image of a thin or universal file."""
    if struct.unpack_from("<I", data)[0] == MH_MAGIC_64:
        return data
    count = struct.unpack_from(">I", data, 4)[0]
    for index in range(count):
        cputype, _, offset, size, _ = struct.unpack_from(">iiIII", data, 8 + 20 * index)
        if cputype == CPU_TYPE_ARM64:
            return data[offset:offset + size]
    return None


def string_at(command: bytes, offset: int) -> str:
    return command[offset:].split(b"\0", 1)[0].decode()


def signature_fault(image: bytes, dataoff: int, datasize: int) -> str:
    blob = image[dataoff:dataoff + datasize]
    if len(blob) < 12 or struct.unpack_from(">I", blob)[0] != CSMAGIC_EMBEDDED_SIGNATURE:
        return "the signature is not an embedded signature"
    count = struct.unpack_from(">I", blob, 8)[0]
    for index in range(count):
        kind, offset = struct.unpack_from(">II", blob, 12 + 8 * index)
        if kind != 0 or struct.unpack_from(">I", blob, offset)[0] != CSMAGIC_CODEDIRECTORY:
            continue
        (hash_offset, _, _, code_slots, code_limit, hash_size, hash_type, _, page_shift) = struct.unpack_from(
            ">IIIIIBBBB", blob, offset + 16)
        if hash_type not in HASHES:
            return f"the code directory's hash type {hash_type} is unknown"
        page = 1 << page_shift
        for slot in range(code_slots):
            start = slot * page
            expected = blob[offset + hash_offset + slot * hash_size:offset + hash_offset + (slot + 1) * hash_size]
            if HASHES[hash_type](image[start:min(start + page, code_limit)]).digest()[:hash_size] != expected:
                return f"page {slot} changed after signing"
        return ""
    return "the signature has no code directory"


def read(path: pathlib.Path) -> MachO | None:
    """The arm64 image's reading, or None when the file has no arm64 image."""
    image = arm64_slice(path.read_bytes())
    if image is None:
        return None
    _, cputype, _, filetype, ncmds, _, _, _ = struct.unpack_from("<IiiIIIII", image)
    macho = MachO(cputype, filetype)
    offset = 32
    for _ in range(ncmds):
        cmd, size = struct.unpack_from("<II", image, offset)
        command = image[offset:offset + size]
        if cmd == LC_BUILD_VERSION:
            macho.platform, minos = struct.unpack_from("<II", command, 8)
            macho.minos = version(minos)
        elif cmd == LC_VERSION_MIN_MACOSX:
            macho.platform, macho.minos = PLATFORM_MACOS, version(struct.unpack_from("<I", command, 8)[0])
        elif cmd in LOADS:
            macho.libraries.append(string_at(command, struct.unpack_from("<I", command, 8)[0]))
        elif cmd == LC_ID_DYLIB:
            macho.install_name = string_at(command, struct.unpack_from("<I", command, 8)[0])
        elif cmd == LC_RPATH:
            macho.rpaths.append(string_at(command, struct.unpack_from("<I", command, 8)[0]))
        elif cmd == LC_CODE_SIGNATURE:
            macho.signature_fault = signature_fault(image, *struct.unpack_from("<II", command, 8))
        offset += size
    return macho


def version_key(text: str) -> tuple[int, ...]:
    return tuple(int(part) for part in text.split("."))
