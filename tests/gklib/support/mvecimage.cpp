#include "gklib/support/mvecimage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

void Put16(std::vector<unsigned char>& v, int x) {
  v.push_back((unsigned char)(x & 0xFF));
  v.push_back((unsigned char)((x >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& v, unsigned long x) {
  for (int i = 0; i < 4; ++i) v.push_back((unsigned char)((x >> (8 * i)) & 0xFF));
}

int Units(float v) { return int(std::lround(v * 128.0f)); }

}  // namespace

std::vector<unsigned char> TestBoxProgram(float x0, float y0, float x1, float y1) {
  std::vector<unsigned char> p = {2, 1};
  const float pts[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  for (int i = 0; i < 5; ++i) {
    p.push_back(i == 0 ? 4 : 5);
    Put16(p, Units(pts[i][0]));
    Put16(p, Units(pts[i][1]));
  }
  p.push_back(8);
  return p;
}

std::vector<unsigned char> BuildTestMvec(const std::vector<TTestGlyph>& glyphs) {
  std::vector<unsigned char> image = {'M', 'V', 'C', '4'};
  Put16(image, int(glyphs.size()));
  image.insert(image.end(), 6, 0);
  unsigned long offset = 12 + 18 * glyphs.size();
  std::vector<unsigned char> code;
  for (const TTestGlyph& g : glyphs) {
    Put32(image, g.code);
    Put16(image, Units(g.minX));
    Put16(image, Units(g.maxX));
    Put16(image, Units(g.minY));
    Put16(image, Units(g.maxY));
    Put16(image, Units(g.advance));
    Put32(image, offset + code.size());
    if (g.program.empty()) code.push_back(8);
    else code.insert(code.end(), g.program.begin(), g.program.end());
  }
  image.insert(image.end(), code.begin(), code.end());
  return image;
}

unsigned char* NewImageCopy(const unsigned char* data, unsigned long size) {
  unsigned char* copy = new unsigned char[size ? size : 1];
  if (size) std::memcpy(copy, data, size);
  return copy;
}

unsigned char* NewImageCopy(const std::vector<unsigned char>& image) {
  return NewImageCopy(image.data(), image.size());
}

std::vector<TTestGlyph> SmallTestFont() {
  auto box = [](unsigned code, float top, float bottom) {
    return TTestGlyph{code, 5, 45, top, bottom, 50, TestBoxProgram(5, top, 45, bottom)};
  };
  return {
      TTestGlyph{' ', 0, 0, 0, 0, 25, {}},
      box('W', -100, 0),
      box('_', 10, 40),
      box('a', -60, 0),
      box('b', -100, 0),
      box('g', -60, 25),
      box('x', -60, 0),
      box(0xE9, -130, 0),
  };
}

void MaybeWriteFuzzSeed(const std::string& corpus, const std::string& name,
                        const std::vector<unsigned char>& bytes) {
  const char* root = std::getenv("GK_WRITE_FUZZ_SEEDS");
  if (!root || !*root) return;
  std::string dir = std::string(root) + "/" + corpus;
  mkdir(root, 0755);
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}
