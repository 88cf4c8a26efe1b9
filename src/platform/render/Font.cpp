/*
 * Turns TrueType files into one texture of signed distance glyphs, then measures, wraps and places
 * UTF-8 text with it. Loading opens up to three faces, takes their baked glyphs from the disk
 * cache or makes them on worker threads, packs all bitmaps into an atlas and publishes the result
 * in the members as its last step. After that the text methods only read. Measuring, layout and
 * size fitting share one line breaker and work in baked pixels times size / 36, so one bake serves
 * every text size.
 */
#include "platform/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

constexpr float kBakedSize = 36.0f;  // em pixels of the distance field
// Also sets the slope of the field: one pixel changes alpha by 128 / 6, about 21.3. From 128 on
// the outline it reaches 0 six pixels outside and is capped at 255 six pixels inside.
constexpr int kSpread = 6;           // atlas pixels from the outline to alpha 0 (or 255)
constexpr int kAtlasWidth = 1024;
constexpr int kWhiteBlock = 4;
constexpr int kFaceCount = 3;  // regular, bold, display

// Beyond Latin-1: what UI text in Western languages commonly uses. Sorted for lookup.
constexpr std::array<std::uint32_t, 42> kExtraCodepoints{
    0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6, 0x02DC, 0x2013, 0x2014, 0x2018, 0x2019,
    0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190,
    0x2191, 0x2192, 0x2193, 0x2212, 0x221E, 0x25B6, 0x25C0, 0x25CF, 0x2605, 0x2606, 0x2665, 0x266A, 0x266B, 0x2713};
constexpr std::uint32_t kFirstLatin = 32;
constexpr std::uint32_t kLastLatin = 255;
// 224 Latin slots (32 to 255) plus the 42 extras, 266 in all. The count is part of the cache key
// and of the rect ids in load.
constexpr int kSlotCount = static_cast<int>(kLastLatin - kFirstLatin + 1) + static_cast<int>(kExtraCodepoints.size());
constexpr int kKernFirst = 32;
constexpr int kKernCount = 95;  // printable ASCII

// The inverse of slotOf: slots 0 to 223 are code points 32 to 255, and later slots index
// kExtraCodepoints. Both functions must change together, or glyphs are baked under one code point
// and looked up under another.
std::uint32_t codepointOfSlot(int slot) {
  int latin = static_cast<int>(kLastLatin - kFirstLatin + 1);
  return slot < latin ? kFirstLatin + static_cast<std::uint32_t>(slot)
                      : kExtraCodepoints[static_cast<std::size_t>(slot - latin)];
}

// -1 when the font does not cover the code point.
int slotOf(std::uint32_t cp) {
  if (cp >= kFirstLatin && cp <= kLastLatin) return static_cast<int>(cp - kFirstLatin);
  // Binary search, so the table must stay in ascending order. 0x2014 is entry 11 of the table and
  // gets slot 224 + 11 = 235.
  auto it = std::lower_bound(kExtraCodepoints.begin(), kExtraCodepoints.end(), cp);
  if (it != kExtraCodepoints.end() && *it == cp)
    return static_cast<int>(kLastLatin - kFirstLatin + 1) + static_cast<int>(it - kExtraCodepoints.begin());
  return -1;
}

// In one read: a character at a time the font files alone took a third of a warm start's
// font load.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The stream was opened at its end, so the position is the file size. An empty file, or a failed
  // query (-1), is reported like a missing one.
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// Metrics and atlas place of one slot at the baked size. Multiply the offsets and advance by size
// / 36 to get pixels: text of size 18 uses half of each.
struct Glyph {
  glm::vec2 offMin{0.0f};  // from the pen on the baseline, baked pixels, y down
  glm::vec2 offMax{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;  // baked pixels
  bool visible = false;
};

// One distance field, a byte per pixel in rows without padding. Width 0 means the slot has no
// picture of its own, which load relies on when packing and when spotting copies of '?'.
struct Bitmap {
  std::vector<unsigned char> pixels;
  int width = 0;
  int height = 0;
};

}  // namespace

struct Font::Face {
  std::vector<unsigned char> ttf;
  // Points into ttf, so that vector must stay unchanged for as long as info is used.
  stbtt_fontinfo info{};
  float scale = 0.0f;  // font units to baked pixels
  float ascent = 0.0f;
  float descent = 0.0f;  // negative
  float lineGap = 0.0f;
  std::array<Glyph, kSlotCount> glyphs{};
  std::array<float, kKernCount * kKernCount> kern{};
  std::array<Bitmap, kSlotCount> bitmaps;  // only while baking

  // Code points without a slot get the glyph of '?'. Those with a slot but lacking in the font
  // were already replaced in the table by finishBake.
  const Glyph& glyph(std::uint32_t cp) const {
    int slot = slotOf(cp);
    return glyphs[static_cast<std::size_t>(slot < 0 ? slotOf('?') : slot)];
  }
  // Zero for pairs outside printable ASCII. The line walkers start with a previous code point of
  // 0, which becomes -32 here and so gives the first glyph no kerning.
  float kerning(std::uint32_t a, std::uint32_t b) const {
    int ia = static_cast<int>(a) - kKernFirst, ib = static_cast<int>(b) - kKernFirst;
    if (ia < 0 || ib < 0 || ia >= kKernCount || ib >= kKernCount) return 0.0f;
    return kern[static_cast<std::size_t>(ia * kKernCount + ib)];
  }

  bool open(const std::string& path) {
    if (!readFile(path, ttf)) return false;
    int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) return false;
    // Scales by the em square, matching the em sizes in TextStyle: a font with 2048 units per em
    // gets 36 / 2048, about 0.0176 pixels per unit.
    scale = stbtt_ScaleForMappingEmToPixels(&info, kBakedSize);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    ascent = static_cast<float>(a) * scale;
    descent = static_cast<float>(d) * scale;
    lineGap = static_cast<float>(g) * scale;
    return true;
  }

  // Distance fields and metrics of the slots first, first + step, ...; runs beside other
  // workers baking other slots.
  void bake(int first, int step) {
    // With step 5, worker 0 takes slots 0, 5, 10 and worker 1 takes 1, 6, 11. No slot is shared,
    // so workers write glyphs and bitmaps without a lock.
    for (int slot = first; slot < kSlotCount; slot += step) {
      std::uint32_t cp = codepointOfSlot(slot);
      Glyph& g = glyphs[static_cast<std::size_t>(slot)];
      int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
      // Index 0 is the font's missing-glyph shape. A space is let through because it needs only an
      // advance and must not turn into '?'.
      if (index == 0 && cp != ' ') {
        g.advance = -1.0f;  // the font lacks it: resolved to '?' by finishBake
        continue;
      }
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
      g.advance = static_cast<float>(adv) * scale;
      // Plain and no-break spaces keep their advance but stay invisible and without a bitmap.
      if (cp == ' ' || cp == 0xA0) continue;
      int w = 0, h = 0, xoff = 0, yoff = 0;
      // 128 is the value on the outline, and kSpread is also the padding around the glyph, which
      // gives the falloff room to reach 0 inside the bitmap.
      unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kSpread, 128, 128.0f / static_cast<float>(kSpread),
                                             &w, &h, &xoff, &yoff);
      if (!sdf) continue;
      Bitmap& b = bitmaps[static_cast<std::size_t>(slot)];
      b.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      b.width = w;
      b.height = h;
      // stb allocated the field, so it is copied into the vector first and then released here.
      stbtt_FreeSDF(sdf, nullptr);
      g.offMin = {static_cast<float>(xoff), static_cast<float>(yoff)};
      g.offMax = {static_cast<float>(xoff + w), static_cast<float>(yoff + h)};
      g.visible = true;
    }
  }

  // The baked glyphs (metrics and distance fields) as bytes for the disk cache, and back.
  void save(std::vector<std::uint8_t>& out) const {
    auto put = [&out](const void* p, std::size_t n) {
      const auto* b = static_cast<const std::uint8_t*>(p);
      out.insert(out.end(), b, b + n);
    };
    // Each slot is 32 bytes of header (five floats, three 32-bit integers) followed by its pixels,
    // so a 20 by 30 bitmap takes 632 bytes. The kerning table closes the face. Restore reads the
    // same order, so a change here needs one there, and a new number in the key text in load so
    // that old entries are not matched.
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const Glyph& g = glyphs[static_cast<std::size_t>(slot)];
      const Bitmap& b = bitmaps[static_cast<std::size_t>(slot)];
      const float metrics[5] = {g.advance, g.offMin.x, g.offMin.y, g.offMax.x, g.offMax.y};
      const std::int32_t size[3] = {g.visible ? 1 : 0, b.width, b.height};
      put(metrics, sizeof metrics);
      put(size, sizeof size);
      put(b.pixels.data(), b.pixels.size());
    }
    put(kern.data(), sizeof(float) * kern.size());
  }
  // Reads one face and moves p past it, so that load can call it for each face in turn on the same
  // buffer. False means the bytes ran out or a size was out of range.
  bool restore(const std::uint8_t*& p, const std::uint8_t* end) {
    auto take = [&p, end](void* to, std::size_t n) {
      if (static_cast<std::size_t>(end - p) < n) return false;
      if (n > 0) std::memcpy(to, p, n);  // an empty vector's data() may be null
      p += n;
      return true;
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
      Glyph& g = glyphs[static_cast<std::size_t>(slot)];
      Bitmap& b = bitmaps[static_cast<std::size_t>(slot)];
      float metrics[5];
      std::int32_t size[3];
      if (!take(metrics, sizeof metrics) || !take(size, sizeof size)) return false;
      // Checked before the resize: the sizes come from the file, and this bound keeps one bitmap
      // at 512 x 512 bytes or less.
      if (size[1] < 0 || size[2] < 0 || size[1] > 512 || size[2] > 512) return false;
      g = Glyph{};
      g.advance = metrics[0];
      g.offMin = {metrics[1], metrics[2]};
      g.offMax = {metrics[3], metrics[4]};
      g.visible = size[0] != 0;
      b.width = size[1];
      b.height = size[2];
      b.pixels.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
      if (!take(b.pixels.data(), b.pixels.size())) return false;
    }
    return take(kern.data(), sizeof(float) * kern.size());
  }

  // The kerning of every printable ASCII pair. Slow for a face with GPOS kerning (each pair is a
  // table search), so the result goes into the disk cache with the distance fields.
  void bakeKerning() {
    // Rows are the left character, columns the right one. For "AV" the entry is (65 - 32) * 95 +
    // (86 - 32) = 3189, the index kerning() computes.
    for (int a = 0; a < kKernCount; ++a)
      for (int b = 0; b < kKernCount; ++b)
        kern[static_cast<std::size_t>(a * kKernCount + b)] =
            static_cast<float>(stbtt_GetCodepointKernAdvance(&info, a + kKernFirst, b + kKernFirst)) * scale;
  }

  // Gives slots marked with a negative advance the metrics of '?'. Their bitmap stays empty while
  // visible becomes true, and load finds them by that mismatch after packing. It runs after save,
  // so the cache holds the markers and both the baked and the restored path pass through here.
  void finishBake() {
    const Glyph& question = glyphs[static_cast<std::size_t>(slotOf('?'))];
    for (auto& g : glyphs)
      if (g.advance < 0.0f) g = question;  // its atlas place is filled in after packing
  }
};

// A byte range of the text found by nextLine. After a wrap at a space, end and width leave out
// that space.
struct Font::Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;
  bool hardBreak = false;  // ended by '\n'
};

// Needs pos < text.size() and moves it by at least one byte, so loops over text end even on
// malformed input.
std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  auto c = static_cast<unsigned char>(text[pos]);
  // The lead byte gives the number of continuation bytes. 0xC0, 0xC1 and 0xF5 upward cannot start
  // a valid sequence and count as single bytes, as does a sequence cut off by the end of the text.
  std::size_t extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
  if (extra == 0 || pos + extra >= text.size()) {
    ++pos;
    return c;
  }
  // Keeps the payload bits of the lead byte: five, four or three for one, two or three extra
  // bytes. E2 80 94 starts as 2, becomes 0x80, then 0x2014, and pos moves by 3.
  std::uint32_t cp = c & (0x3Fu >> extra);
  for (std::size_t i = 1; i <= extra; ++i) {
    auto cc = static_cast<unsigned char>(text[pos + i]);
    if ((cc & 0xC0) != 0x80) {
      ++pos;
      return c;  // not a sequence: read the byte as Latin-1
    }
    cp = (cp << 6) | (cc & 0x3Fu);
  }
  pos += extra + 1;
  return cp;
}

Font& Font::shared() {
  // Never destroyed: the atlas must outlive every frame that refers to it, up to exit.
  static Font* font = [] {
    auto* f = new Font();
    // The result can be ignored: a failed load leaves no regular face, and measure and layout then
    // return early.
    f->load(kRegularPath, kBoldPath, kDisplayPath);
    return f;
  }();
  return *font;
}

Font::Font() { resetAtlas(); }
// Defined here, where Face is complete, because the unique_ptr members need the full type to
// delete it.
Font::~Font() = default;

// Makes a new texture rather than changing the current one, so a holder of the earlier pointer
// keeps its pixels. The centre of the 4 by 4 texture serves as the white point.
void Font::resetAtlas() {
  atlas_ = std::make_shared<Texture>(kWhiteBlock, kWhiteBlock);
  atlas_->name = "GlyphAtlas";
  whiteUv_ = {0.5f, 0.5f};
}

bool Font::hasGlyphs() const { return regular_ != nullptr; }
float Font::bakedSize() const { return kBakedSize; }
float Font::spread() const { return static_cast<float>(kSpread); }

// Display falls back to bold, and bold to regular. The result is null only when no regular face is
// loaded, which callers must check.
const Font::Face* Font::face(FontStyle style) const {
  if (style == FontStyle::Display && display_) return display_.get();
  return style != FontStyle::Regular && bold_ ? bold_.get() : regular_.get();
}

bool Font::load(const std::string& regularPath, const std::string& boldPath, const std::string& displayPath) {
  // The members are emptied first and set again only at the very end. Each early return therefore
  // leaves an empty font, not a half-loaded one.
  regular_.reset();
  bold_.reset();
  display_.reset();
  resetAtlas();
  auto regular = std::make_unique<Face>();
  if (!regular->open(regularPath)) {
    logLine("Font " + regularPath + " cannot be read; text will not be drawn");
    return false;
  }
  auto bold = std::make_unique<Face>();
  if (boldPath.empty() || !bold->open(boldPath)) {
    if (!boldPath.empty()) logLine("Font " + boldPath + " cannot be read; bold text uses the regular face");
    bold.reset();
  }
  auto display = std::make_unique<Face>();
  if (displayPath.empty() || !display->open(displayPath)) {
    if (!displayPath.empty()) logLine("Font " + displayPath + " cannot be read; titles and buttons use the body font");
    display.reset();
  }
  std::array<Face*, kFaceCount> faces{regular.get(), bold.get(), display.get()};

  // Distance fields are slow to make: they are kept in the disk cache, keyed by the font files
  // and the bake's numbers, and made again only when that entry is missing or damaged.
  std::uint64_t key = DiskCache::hash("glyph distance fields 3 " + std::to_string(kBakedSize) + " " +
                                      std::to_string(kSpread) + " " + std::to_string(kSlotCount));
  // Each hash seeds the next, so the order of the faces counts. An absent face adds its index,
  // which keeps "no bold" and "no display" from sharing a key.
  for (std::size_t i = 0; i < faces.size(); ++i)
    key = faces[i] ? DiskCache::hash(faces[i]->ttf, key) : DiskCache::hash("no face " + std::to_string(i), key);
  std::vector<std::uint8_t> cached;
  const DiskCache::ReadResult found = DiskCache::read("glyph-atlas.bin", key, cached);
  bool restored = false;
  if (found == DiskCache::ReadResult::Found) {
    const std::uint8_t* p = cached.data();
    const std::uint8_t* end = p + cached.size();
    restored = true;
    for (Face* f : faces)
      if (f && restored) restored = f->restore(p, end);
    // The faces must use up the entry exactly. Bytes left over mean it does not match this layout,
    // and the glyphs are baked again.
    restored = restored && p == end;
  }
  if (found == DiskCache::ReadResult::Damaged || (found == DiskCache::ReadResult::Found && !restored))
    logLine("Font cache entry is damaged; baking the glyphs again");
  if (restored) {
    for (Face* f : faces)
      if (f) f->finishBake();
  } else {
    // Spread the glyphs over the cores.
    const auto faceCount = static_cast<unsigned>(std::count_if(faces.begin(), faces.end(), [](Face* f) { return f; }));
    unsigned hardware = std::thread::hardware_concurrency();
    // The core count may be reported as 0, which the clamp turns into one worker. 16 cores and
    // three faces give 16 / 3 = 5 workers per face. The divisor is at least 1, as the regular face
    // is present by now.
    int workersPerFace = static_cast<int>(std::clamp(hardware / faceCount, 1u, 8u));
    std::vector<std::thread> workers;
    for (Face* f : faces)
      for (int w = 0; f && w < workersPerFace; ++w)
        workers.emplace_back([f, w, workersPerFace] { f->bake(w, workersPerFace); });
    // Kerning can run beside the bake workers of the same face: it writes only kern, they write
    // only glyphs and bitmaps, and all of them just read info.
    for (Face* f : faces)
      if (f) workers.emplace_back([f] { f->bakeKerning(); });
    // Every worker must be done before save and finishBake read the tables.
    for (std::thread& t : workers) t.join();
    std::vector<std::uint8_t> bytes;
    for (Face* f : faces)
      if (f) f->save(bytes);
    DiskCache::write("glyph-atlas.bin", key, bytes);
    for (Face* f : faces)
      if (f) f->finishBake();
  }

  // Pack the white block and every glyph of every face into one atlas, growing it as needed.
  std::vector<stbrp_rect> rects;
  rects.reserve(kFaceCount * kSlotCount + 1);
  // Id -1 marks the white block. The extra pixel in width and height, here and for the glyphs,
  // leaves a gap so that filtered sampling at an edge does not pick up a neighbour.
  rects.push_back({-1, kWhiteBlock + 1, kWhiteBlock + 1, 0, 0, 0});
  for (int f = 0; f < kFaceCount; ++f) {
    const Face* baked = faces[static_cast<std::size_t>(f)];
    if (!baked) continue;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const Bitmap& b = baked->bitmaps[static_cast<std::size_t>(slot)];
      // The id holds face and slot together: 'A' (slot 33) of the bold face is 1 * 266 + 33 = 299,
      // and 299 / 266 and 299 % 266 give both back below. Slots without a bitmap take no space.
      if (b.width > 0) rects.push_back({f * kSlotCount + slot, b.width + 1, b.height + 1, 0, 0, 0});
    }
  }
  int height = 128;
  // One node per pixel of width is what stb_rect_pack asks for to be sure it never runs out of
  // nodes, so a failed pack means too little height.
  std::vector<stbrp_node> nodes(kAtlasWidth);
  // Tries heights 128, 256 and so on up to 8192. Each attempt starts with a fresh context and
  // places all rects anew.
  for (;; height *= 2) {
    if (height > 8192) {
      logLine("Font atlas does not fit in " + std::to_string(kAtlasWidth) + "x8192; text will not be drawn");
      return false;
    }
    stbrp_context ctx;
    stbrp_init_target(&ctx, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) break;
  }

  auto atlas = std::make_shared<Texture>(kAtlasWidth, height);
  atlas->name = "GlyphAtlas";
  std::vector<std::uint8_t>& px = atlas->pixels();
  // Clears alpha alone, every fourth byte, so the gaps read as far outside any outline. The colour
  // channels stay as the texture was created.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
  const float invW = 1.0f / static_cast<float>(kAtlasWidth), invH = 1.0f / static_cast<float>(height);
  for (const stbrp_rect& r : rects) {
    if (r.id < 0) {
      for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x)
          px[(static_cast<std::size_t>(r.y + y) * kAtlasWidth + static_cast<std::size_t>(r.x + x)) * 4 + 3] = 255;
      whiteUv_ = {(static_cast<float>(r.x) + kWhiteBlock * 0.5f) * invW,
                  (static_cast<float>(r.y) + kWhiteBlock * 0.5f) * invH};
      continue;
    }
    Face& f = *faces[static_cast<std::size_t>(r.id / kSlotCount)];
    auto slot = static_cast<std::size_t>(r.id % kSlotCount);
    const Bitmap& b = f.bitmaps[slot];
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        px[(static_cast<std::size_t>(r.y + y) * kAtlasWidth + static_cast<std::size_t>(r.x + x)) * 4 + 3] =
            b.pixels[static_cast<std::size_t>(y * b.width + x)];
    Glyph& g = f.glyphs[slot];
    // The coordinates span the bitmap without its gap pixel, so they match the offMin to offMax
    // rectangle one to one at the baked size.
    g.uvMin = {static_cast<float>(r.x) * invW, static_cast<float>(r.y) * invH};
    g.uvMax = {static_cast<float>(r.x + b.width) * invW, static_cast<float>(r.y + b.height) * invH};
  }
  for (Face* f : faces) {
    if (!f) continue;
    // Slots the font lacks were copies of '?' made before packing; give them its atlas place.
    const Glyph& question = f->glyphs[static_cast<std::size_t>(slotOf('?'))];
    for (int slot = 0; slot < kSlotCount; ++slot) {
      Glyph& g = f->glyphs[static_cast<std::size_t>(slot)];
      // Visible without a bitmap can only be a copy of '?'. This has to wait until all rects are
      // handled, since '?' gets its coordinates in that loop. Spaces are invisible and keep their
      // own entry.
      if (g.visible && f->bitmaps[static_cast<std::size_t>(slot)].width == 0) g = question;
      f->bitmaps[static_cast<std::size_t>(slot)] = Bitmap{};
    }
  }
  atlas_ = std::move(atlas);
  regular_ = std::move(regular);
  bold_ = std::move(bold);
  display_ = std::move(display);
  return true;
}

// Descent is negative, so subtracting it adds its depth. With ascent 30, descent -8 and gap 2 at
// the baked size, text of size 18 gets 40 * 0.5 = 20 pixels. Without a face, 1.2 em stands in.
float Font::lineHeight(const TextStyle& style) const {
  const Face* f = face(style.style);
  if (!f) return style.size * 1.2f * style.lineSpacing;
  float scale = style.size / kBakedSize;
  return (f->ascent - f->descent + f->lineGap) * scale * style.lineSpacing;
}

float Font::ascent(const TextStyle& style) const {
  const Face* f = face(style.style);
  return f ? f->ascent * style.size / kBakedSize : style.size;
}

// Finds the line starting at pos and leaves pos at the start of the next one; the caller stops
// when pos reaches the end of the text. With 10-pixel characters and maxWidth 50, "abc defg" notes
// the space at width 30, fits 'd' at exactly 50 and overflows on 'e'. The line becomes "abc",
// width 30, and pos goes back to 'd'.
bool Font::nextLine(std::string_view text, std::size_t& pos, const Face& f, float scale, bool wrap, float maxWidth,
                    Line& line) const {
  line = Line{pos, pos, 0.0f, false};
  float x = 0.0f;
  std::uint32_t prev = 0;
  bool hasBreak = false;
  std::size_t breakEnd = 0, breakNext = 0;
  float breakWidth = 0.0f;
  while (pos < text.size()) {
    std::size_t start = pos;
    std::uint32_t cp = decodeUtf8(text, pos);
    if (cp == '\n') {
      line.end = start;
      line.width = x;
      line.hardBreak = true;
      return true;
    }
    if (cp < 32 && cp != '\t') continue;
    if (cp == '\t') cp = ' ';
    float adv = (f.glyph(cp).advance + f.kerning(prev, cp)) * scale;
    // A space records a break point but never wraps by itself, so spaces may run past maxWidth. A
    // later space replaces the earlier one, which makes the break the last that fits.
    if (cp == ' ') {
      hasBreak = true;
      breakEnd = start;
      breakNext = pos;
      breakWidth = x;
    } else if (wrap && x + adv > maxWidth && start > line.begin) {
      if (hasBreak) {
        line.end = breakEnd;
        line.width = breakWidth;
        pos = breakNext;
      } else {
        // No space on this line, so the word is cut before the character that overflowed, and that
        // character is read again on the next line.
        line.end = start;
        line.width = x;
        pos = start;
      }
      return true;
    }
    x += adv;
    prev = cp;
  }
  line.end = text.size();
  line.width = x;
  return true;
}

glm::vec2 Font::measure(std::string_view text, const TextStyle& style, float wrapWidth) const {
  const Face* f = face(style.style);
  if (!f || text.empty()) return {0.0f, 0.0f};
  float scale = style.size / kBakedSize;
  float widest = 0.0f;
  int lines = 0;
  std::size_t pos = 0;
  Line line;
  for (;;) {
    nextLine(text, pos, *f, scale, style.wrap, wrapWidth, line);
    widest = std::max(widest, line.width);
    ++lines;
    if (pos >= text.size()) {
      // A final '\n' opens one more, empty line: "a\n" measures two lines high.
      if (line.hardBreak) ++lines;
      break;
    }
  }
  return {widest, static_cast<float>(lines) * lineHeight(style)};
}

void Font::layout(std::string_view text, glm::vec2 origin, glm::vec2 size, const TextStyle& style,
                  std::vector<GlyphQuad>& out) const {
  const Face* f = face(style.style);
  if (!f || text.empty()) return;
  float scale = style.size / kBakedSize;
  // Includes lineSpacing, and half of what that adds goes above the first line: a natural height
  // of 20 with spacing 1.5 gives 30, so the first baseline lies 5 pixels lower than at spacing 1.
  float lh = lineHeight(style);
  glm::vec2 block = measure(text, style, size.x);
  float top = origin.y;
  if (style.alignY == TextAlignY::Middle)
    top += (size.y - block.y) * 0.5f;
  else if (style.alignY == TextAlignY::Bottom)
    top += size.y - block.y;
  // Spacing above 1 spreads lines apart; the first baseline keeps its place under the top.
  float baseline = std::round(top + f->ascent * scale + (lh - (f->ascent - f->descent + f->lineGap) * scale) * 0.5f);

  std::size_t pos = 0;
  Line line;
  for (;;) {
    nextLine(text, pos, *f, scale, style.wrap, size.x, line);
    // A line wider than the box makes the difference negative: centred text then spills equally on
    // both sides, right-aligned text to the left.
    float x = origin.x;
    if (style.alignX == TextAlignX::Center)
      x += (size.x - line.width) * 0.5f;
    else if (style.alignX == TextAlignX::Right)
      x += size.x - line.width;
    x = std::round(x);
    std::uint32_t prev = 0;
    // Must treat control characters, tabs and kerning just as nextLine does. If the two differ,
    // the drawn width no longer matches line.width and the alignment drifts.
    for (std::size_t p = line.begin; p < line.end;) {
      std::uint32_t cp = decodeUtf8(text, p);
      if (cp < 32 && cp != '\t') continue;
      if (cp == '\t') cp = ' ';
      const Glyph& g = f->glyph(cp);
      // Kerning shifts the pen before the glyph is placed, the advance after it. Only the start of
      // the line is rounded, so glyphs within it may sit at fractions of a pixel.
      x += f->kerning(prev, cp) * scale;
      if (g.visible)
        out.push_back({{x + g.offMin.x * scale, baseline + g.offMin.y * scale},
                       {x + g.offMax.x * scale, baseline + g.offMax.y * scale},
                       g.uvMin,
                       g.uvMax});
      x += g.advance * scale;
      prev = cp;
    }
    baseline += lh;
    if (pos >= text.size()) break;
  }
}

// Bisects between a size known to fit and one known not to. The box width stays fixed while the
// glyphs shrink, so wrapped text is broken into lines afresh for each size tried.
float Font::fitSize(std::string_view text, glm::vec2 size, const TextStyle& style, float minSize) const {
  auto fits = [&](float s) {
    TextStyle t = style;
    t.size = s;
    glm::vec2 m = measure(text, t, size.x);
    // Half a pixel of slack keeps rounding in the sums from rejecting text that fills the box
    // exactly.
    return m.x <= size.x + 0.5f && m.y <= size.y + 0.5f;
  };
  if (!hasGlyphs() || fits(style.size) || minSize >= style.size) return style.size;
  float lo = std::max(1.0f, minSize), hi = style.size;
  // Even the smallest size is too big: it is returned anyway, and the text overflows the box.
  if (!fits(lo)) return lo;
  // Ten halvings narrow the range by 1024: between 10 and 28 the remaining error is about 0.02. lo
  // fits at every step, so it is the one to return.
  for (int i = 0; i < 10; ++i) {
    float mid = (lo + hi) * 0.5f;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  // Rounds down to quarter pixels, 27.38 to 27.25, since rounding up could pass the size that was
  // found to fit.
  return std::floor(lo * 4.0f) / 4.0f;
}

}  // namespace bc
