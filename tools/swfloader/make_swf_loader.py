#!/usr/bin/env python3
"""Writes gklib/src/core/ui/swfloader.cpp: the movie window's loader movie.

The loader is an uncompressed SWF 6 file (800 x 600 stage, black, 30 frames
per second, 3 frames) whose first frame runs, each time it is entered, the
script below (ActionScript 1, assembled here into SWF actions):

    if (state == undefined) {                    // load the movie texts
        state = 0;
        lv = new LoadVars();
        lv.onData = function (src) { _root.texts = src; _root.state = 1; };
        lv.load(strings);
    } else if (state == 1) {                     // load the movie
        state = 2;
        createEmptyMovieClip("clip", 1);
        clip._lockroot = true;
        clip.play();
        clip.loadMovie(swf);
    } else if (state == 2) {                     // scale it, hand it the texts
        w = clip._width;
        if (w != 0) {
            s = 800 / Math.min(w, 800) * 100;
            scale = Math.floor((s + 24) / 25) * 25;
            clip._xscale = scale;
            clip._yscale = scale;
            parts = texts.split("@@~~@@~~");
            i = 0;
            while (i + 1 < parts.length) {
                clip[parts[i]] = unescape(parts[i + 1]);
                i = i + 2;
            }
            last = clip._currentframe;
            count = 0;
            state = 3;
        }
    } else {                                     // watch it stop
        f = clip._currentframe;
        if (f != last) { last = f; count = 0; }
        else if (f != 1) { count = count + 1; }
        if (count == 10) {
            if (endurl != undefined && endurl != "") getURL(endurl, "_self");
            gotoAndStop(3);
        }
    }

Frame 2 goes back to frame 1 (gotoAndPlay(1)); frame 3 stops. The file is
padded to 1,498 bytes with an unused constant pool in frame 3.

Usage: make_swf_loader.py <output.cpp>
"""
import struct
import sys

SIZE = 1498


class Asm:
    """SWF actions with labels for the branch offsets."""

    def __init__(self):
        self.items = []  # bytes or ('branch', code, label) or ('label', name)

    def raw(self, code, payload=b""):
        if code >= 0x80:
            self.items.append(bytes([code]) + struct.pack("<H", len(payload)) + payload)
        else:
            self.items.append(bytes([code]))

    def label(self, name):
        self.items.append(("label", name))

    def branch(self, code, label):
        self.items.append(("branch", code, label))

    def push(self, *values):
        payload = b""
        for v in values:
            if v is None:
                payload += b"\x03"  # undefined
            elif isinstance(v, bool):
                payload += b"\x05" + bytes([1 if v else 0])
            elif isinstance(v, int):
                payload += b"\x07" + struct.pack("<i", v)
            else:
                payload += b"\x00" + v.encode("ascii") + b"\x00"
        self.raw(0x96, payload)

    # Shorthands.
    def get(self, name):
        self.push(name)
        self.raw(0x1C)

    def set(self, name, *value_code):
        self.push(name)
        for step in value_code:
            step()
        self.raw(0x1D)

    def assemble(self):
        # Branch records are 5 bytes; labels take none.
        offsets, at = {}, 0
        for item in self.items:
            if isinstance(item, tuple) and item[0] == "label":
                offsets[item[1]] = at
            elif isinstance(item, tuple):
                at += 5
            else:
                at += len(item)
        out, at = b"", 0
        for item in self.items:
            if isinstance(item, tuple) and item[0] == "label":
                continue
            if isinstance(item, tuple):
                _, code, label = item
                at += 5
                out += bytes([code]) + struct.pack("<Hh", 2, offsets[label] - at)
            else:
                at += len(item)
                out += item
        return out


GET_VARIABLE, SET_VARIABLE = 0x1C, 0x1D
GET_MEMBER, SET_MEMBER = 0x4E, 0x4F
CALL_METHOD, CALL_FUNCTION, NEW_OBJECT = 0x52, 0x3D, 0x40
EQUALS, LESS, NOT, ADD, MULTIPLY, DIVIDE, POP = 0x49, 0x48, 0x12, 0x47, 0x0C, 0x0D, 0x17
IF, JUMP, DEFINE_FUNCTION, GET_URL2, GOTO_FRAME = 0x9D, 0x99, 0x9B, 0x9A, 0x81
PLAY, STOP, CONSTANT_POOL = 0x06, 0x07, 0x88


def on_data_body():
    a = Asm()
    a.get("_root")
    a.push("texts")
    a.get("src")
    a.raw(SET_MEMBER)
    a.get("_root")
    a.push("state", 1)
    a.raw(SET_MEMBER)
    return a.assemble()


def frame1():
    a = Asm()
    # state == undefined ?
    a.get("state")
    a.push(None)
    a.raw(EQUALS)
    a.raw(NOT)
    a.branch(IF, "not_first")
    a.push("state", 0)
    a.raw(SET_VARIABLE)
    a.push("lv", 0, "LoadVars")
    a.raw(NEW_OBJECT)
    a.raw(SET_VARIABLE)
    a.get("lv")
    a.push("onData")
    body = on_data_body()
    a.raw(DEFINE_FUNCTION, b"\x00" + struct.pack("<H", 1) + b"src\x00" + struct.pack("<H", len(body)))
    a.items.append(body)
    a.raw(SET_MEMBER)
    a.get("strings")
    a.push(1)
    a.get("lv")
    a.push("load")
    a.raw(CALL_METHOD)
    a.raw(POP)
    a.branch(JUMP, "end")

    a.label("not_first")
    a.get("state")
    a.push(1)
    a.raw(EQUALS)
    a.raw(NOT)
    a.branch(IF, "not_loading")
    a.push("state", 2)
    a.raw(SET_VARIABLE)
    a.push(1, "clip", 2)
    a.get("_root")
    a.push("createEmptyMovieClip")
    a.raw(CALL_METHOD)
    a.raw(POP)
    a.get("clip")
    a.push("_lockroot", True)
    a.raw(SET_MEMBER)
    a.push(0)
    a.get("clip")
    a.push("play")
    a.raw(CALL_METHOD)
    a.raw(POP)
    a.get("swf")
    a.push(1)
    a.get("clip")
    a.push("loadMovie")
    a.raw(CALL_METHOD)
    a.raw(POP)
    a.branch(JUMP, "end")

    a.label("not_loading")
    a.get("state")
    a.push(2)
    a.raw(EQUALS)
    a.raw(NOT)
    a.branch(IF, "watching")
    a.push("w")
    a.get("clip")
    a.push("_width")
    a.raw(GET_MEMBER)
    a.raw(SET_VARIABLE)
    a.get("w")
    a.push(0)
    a.raw(EQUALS)
    a.branch(IF, "end")
    # s = 800 / Math.min(w, 800) * 100
    a.push("s", 800, 800)
    a.get("w")
    a.push(2)
    a.get("Math")
    a.push("min")
    a.raw(CALL_METHOD)
    a.raw(DIVIDE)
    a.push(100)
    a.raw(MULTIPLY)
    a.raw(SET_VARIABLE)
    # scale = Math.floor((s + 24) / 25) * 25
    a.push("scale")
    a.get("s")
    a.push(24)
    a.raw(ADD)
    a.push(25)
    a.raw(DIVIDE)
    a.push(1)
    a.get("Math")
    a.push("floor")
    a.raw(CALL_METHOD)
    a.push(25)
    a.raw(MULTIPLY)
    a.raw(SET_VARIABLE)
    for member in ("_xscale", "_yscale"):
        a.get("clip")
        a.push(member)
        a.get("scale")
        a.raw(SET_MEMBER)
    # parts = texts.split("@@~~@@~~"); i = 0
    a.push("parts", "@@~~@@~~", 1)
    a.get("texts")
    a.push("split")
    a.raw(CALL_METHOD)
    a.raw(SET_VARIABLE)
    a.push("i", 0)
    a.raw(SET_VARIABLE)
    a.label("pairs")
    a.get("i")
    a.push(1)
    a.raw(ADD)
    a.get("parts")
    a.push("length")
    a.raw(GET_MEMBER)
    a.raw(LESS)
    a.raw(NOT)
    a.branch(IF, "pairs_done")
    # clip[parts[i]] = unescape(parts[i + 1])
    a.get("clip")
    a.get("parts")
    a.get("i")
    a.raw(GET_MEMBER)
    a.get("parts")
    a.get("i")
    a.push(1)
    a.raw(ADD)
    a.raw(GET_MEMBER)
    a.push(1, "unescape")
    a.raw(CALL_FUNCTION)
    a.raw(SET_MEMBER)
    a.push("i")
    a.get("i")
    a.push(2)
    a.raw(ADD)
    a.raw(SET_VARIABLE)
    a.branch(JUMP, "pairs")
    a.label("pairs_done")
    a.push("last")
    a.get("clip")
    a.push("_currentframe")
    a.raw(GET_MEMBER)
    a.raw(SET_VARIABLE)
    a.push("count", 0)
    a.raw(SET_VARIABLE)
    a.push("state", 3)
    a.raw(SET_VARIABLE)
    a.branch(JUMP, "end")

    a.label("watching")
    a.push("f")
    a.get("clip")
    a.push("_currentframe")
    a.raw(GET_MEMBER)
    a.raw(SET_VARIABLE)
    a.get("f")
    a.get("last")
    a.raw(EQUALS)
    a.branch(IF, "same_frame")
    a.push("last")
    a.get("f")
    a.raw(SET_VARIABLE)
    a.push("count", 0)
    a.raw(SET_VARIABLE)
    a.branch(JUMP, "counted")
    a.label("same_frame")
    a.get("f")
    a.push(1)
    a.raw(EQUALS)
    a.branch(IF, "counted")
    a.push("count")
    a.get("count")
    a.push(1)
    a.raw(ADD)
    a.raw(SET_VARIABLE)
    a.label("counted")
    a.get("count")
    a.push(10)
    a.raw(EQUALS)
    a.raw(NOT)
    a.branch(IF, "end")
    a.get("endurl")
    a.push(None)
    a.raw(EQUALS)
    a.branch(IF, "stop")
    a.get("endurl")
    a.push("")
    a.raw(EQUALS)
    a.branch(IF, "stop")
    a.get("endurl")
    a.push("_self")
    a.raw(GET_URL2, b"\x00")
    a.label("stop")
    a.raw(GOTO_FRAME, struct.pack("<H", 2))
    a.raw(STOP)
    a.label("end")
    return a.assemble() + b"\x00"


def frame2():
    a = Asm()
    a.raw(GOTO_FRAME, struct.pack("<H", 0))
    a.raw(PLAY)
    return a.assemble() + b"\x00"


def frame3(filler):
    a = Asm()
    if filler:
        a.raw(CONSTANT_POOL, struct.pack("<H", 1) + b"." * (filler - 1) + b"\x00")
    a.raw(STOP)
    return a.assemble() + b"\x00"


def tag(code, body):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def rect(xmax, ymax, nbits=15):
    bits = format(nbits, "05b") + "".join(format(v, "0%db" % nbits) for v in (0, xmax, 0, ymax))
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def movie(filler):
    body = rect(800 * 20, 600 * 20) + bytes([0, 30]) + struct.pack("<H", 3)
    body += tag(9, b"\x00\x00\x00")          # SetBackgroundColor: black
    body += tag(12, frame1()) + tag(1, b"")  # DoAction, ShowFrame
    body += tag(12, frame2()) + tag(1, b"")
    body += tag(12, frame3(filler)) + tag(1, b"")
    body += tag(0, b"")                      # End
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body


def main():
    bare = len(movie(0))
    # The pool record is 3 + 2 + filler bytes; its tag may need the long header.
    for filler in range(1, SIZE):
        data = movie(filler)
        if len(data) == SIZE:
            break
    else:
        sys.exit("cannot pad the loader (%d bytes bare) to %d bytes" % (bare, SIZE))
    assert data[17] == 0 and data[18] == 30
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + " ".join("0x%02x," % b for b in data[i:i + 16]))
    with open(sys.argv[1], "w") as out:
        out.write("// The movie window's loader movie (%d bytes), written by\n" % len(data))
        out.write("// tools/swfloader/make_swf_loader.py, which holds its script; do not edit.\n")
        out.write('#include "core/ui/flashhostdata.h"\n\n')
        out.write("// clang-format off\n")
        out.write("const unsigned char kSwfData[] = {\n%s\n};\n" % "\n".join(lines))
        out.write("// clang-format on\n\n")
        out.write("const std::size_t kSwfDataSize = sizeof kSwfData;\n")


if __name__ == "__main__":
    main()
