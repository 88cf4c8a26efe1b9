#pragma once
// The UI's typefaces: DejaVu Sans and DejaVu Sans Bold for body text, and Comfortaa Bold, a
// rounder display face, for titles and button labels; all baked once into one glyph atlas, so
// text of any face, at any size, and solid colour (a white block in the same atlas) all draw
// from one texture.
//
// The atlas holds a signed distance field in alpha (RGB white): 0.5 is the glyph's outline and
// the value falls off over `spread()` atlas pixels each side. That keeps text sharp from small
// labels up to full-screen titles with one bake, and lets an outline be drawn by lowering the
// threshold. The renderer decodes it for UiBatch::isText batches.
//
// Sizes are em sizes in pixels (the font size of a text widget). Layout is in pixels with y
// down. Bytes are UTF-8; a byte that is not part of a valid sequence is read as Latin-1. Glyphs
// cover Latin-1 plus common typographic punctuation, arrows and symbols; anything else shows
// as '?'.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace bc {

enum class FontStyle : std::uint8_t { Regular, Bold, Display };
enum class TextAlignX : std::uint8_t { Left, Center, Right };
enum class TextAlignY : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  float size = 28.0f;
  FontStyle style = FontStyle::Regular;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = false;         // break lines at spaces (or inside a word too long) to fit the width
  float lineSpacing = 1.0f;  // times the font's natural line height
};

// One glyph placed by layout: a rectangle in pixels and its part of the atlas.
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class Font {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kDisplayPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

  // The three faces, loaded on first use. A missing body font logs one line; text then draws
  // nothing.
  static Font& shared();

  // An empty font: no glyphs, an atlas with only the white block.
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Replaces the faces. A missing bold face falls back to the regular one, a missing display
  // face to the bold body face (one log line each). False (and one log line) when the regular
  // face cannot be read; the font is then empty.
  bool load(const std::string& regularPath, const std::string& boldPath, const std::string& displayPath = {});
  bool hasGlyphs() const;
  // Whether Display text draws in a face of its own rather than the body font.
  bool hasDisplayFace() const { return display_ != nullptr; }

  const TexturePtr& atlas() const { return atlas_; }
  // The centre of a white block in the atlas: a quad with this uv draws its vertex colour.
  glm::vec2 whiteUv() const { return whiteUv_; }
  // Em size the atlas was baked at, and the distance-field reach in atlas pixels.
  float bakedSize() const;
  float spread() const;

  float lineHeight(const TextStyle& style) const;
  float ascent(const TextStyle& style) const;
  // Width of the widest line and height of all lines; wrapWidth matters only with style.wrap.
  glm::vec2 measure(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) const;
  // Appends the glyphs of `text` laid out inside the box at `origin` (top left) of `size`,
  // aligned as the style says. Text may spill out of the box; clipping is the caller's.
  void layout(std::string_view text, glm::vec2 origin, glm::vec2 size, const TextStyle& style,
              std::vector<GlyphQuad>& out) const;
  // The largest size up to style.size (and not below minSize) at which the text fits the box.
  float fitSize(std::string_view text, glm::vec2 size, const TextStyle& style, float minSize) const;

 private:
  struct Face;
  struct Line;
  const Face* face(FontStyle style) const;
  bool nextLine(std::string_view text, std::size_t& pos, const Face& f, float scale, bool wrap, float maxWidth,
                Line& line) const;
  void resetAtlas();

  std::unique_ptr<Face> regular_;
  std::unique_ptr<Face> bold_;
  std::unique_ptr<Face> display_;
  TexturePtr atlas_;
  glm::vec2 whiteUv_{0.0f};
};

// Decodes one code point at `pos` and moves past it (see the header comment on invalid bytes).
std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace bc
