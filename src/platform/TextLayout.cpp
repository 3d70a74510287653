/*
 * Turns a field's markup into runs of text with a position, size and colour. The tokenizer first
 * flattens the markup into words, spaces and line ends that already carry their style and
 * alignment, so the wrapping step never sees a tag. Wrapping then fills one line at a time, asking
 * the given engine for widths and heights, and closes a line when the next words no longer fit.
 * Colours are lightened on the way out when the field asks for a minimum contrast.
 */
#include "platform/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sc {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter is one
// glyph. "abc" at 20 px is 3 * 20 * 0.55 = 33 wide, or 36 in bold.
double EstimatingLayoutEngine::measure(const std::string& utf8, int pixelSize, bool bold) {
  size_t glyphs = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
  return glyphs * pixelSize * (bold ? 0.6 : 0.55);
}

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double luminance(uint32_t rgb) {
  auto channel = [](uint32_t v) {
    const double c = double(v & 255) / 255;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

}  // namespace

// The order of the colours does not matter. The 0.05 keeps black from dividing by zero and makes
// white on black 1.05 / 0.05 = 21.
double contrastRatio(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Tries mixes in steps of 5% and returns the first that reaches the ratio. Step 20 is white
// itself, so on a ground too light for the ratio the answer is white, which then falls short of
// it.
uint32_t legibleOn(uint32_t rgb, uint32_t ground, double ratio) {
  if (luminance(rgb) < luminance(ground) || contrastRatio(rgb, ground) >= ratio) return rgb;
  auto mix = [rgb](double t) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
      const double c = double((rgb >> shift) & 255);
      // Each channel covers the same share of its own way to 255: at t = 0.05 a 0 becomes 13,
      // while 255 stays.
      out |= uint32_t(std::lround(c + (255 - c) * t)) << shift;
    }
    return out;
  };
  for (int step = 1; step <= 20; ++step)
    if (contrastRatio(mix(step / 20.0), ground) >= ratio) return mix(step / 20.0);
  return 0xFFFFFF;
}

namespace {

struct Style {
  int size;
  uint32_t rgb;
  bool bold;
};

// Break and Para both end a line in the layout. They are kept apart because only Para tokens are
// dropped at the end of the text.
struct Token {
  enum Kind { Word, Space, Break, Para } kind;
  std::string text;
  Style style;
  Text::Align align;
};

// A single pass that does not look again at what it has decoded: "&amp;lt;" becomes the text
// "&lt;", not "<". Unknown entities stay as written.
std::string decodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      static const std::pair<const char*, char> ents[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
      bool done = false;
      for (auto& [name, ch] : ents) {
        size_t n = std::char_traits<char>::length(name);
        if (s.compare(i, n, name) == 0) {
          out += ch;
          i += n - 1;
          done = true;
          break;
        }
      }
      if (done) continue;
    }
    out += s[i];
  }
  return out;
}

// Value of attribute `key` in a tag body such as "font size='-2' color='#FF0000'".
std::optional<std::string> attribute(const std::string& tag, const std::string& key) {
  size_t p = 0;
  while ((p = tag.find(key, p)) != std::string::npos) {
    size_t q = p + key.size();
    // The key must open the tag or follow white space, so that "size" is not found inside a longer
    // attribute name.
    bool boundary = p == 0 || std::isspace((unsigned char)tag[p - 1]);
    while (q < tag.size() && tag[q] == ' ') ++q;
    if (boundary && q < tag.size() && tag[q] == '=') {
      ++q;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '\'' || tag[q] == '"')) {
        char quote = tag[q];
        size_t e = tag.find(quote, q + 1);
        if (e == std::string::npos) return std::nullopt;
        return tag.substr(q + 1, e - q - 1);
      }
      size_t e = q;
      while (e < tag.size() && !std::isspace((unsigned char)tag[e])) ++e;
      return tag.substr(q, e - q);
    }
    p = q;
  }
  return std::nullopt;
}

// The bottom entry of each stack is the field's own setting and is not popped, so back() is valid
// throughout. Font and bold tags share the style stack: either closing tag undoes the latest
// opening one.
std::vector<Token> tokenize(const Text& field) {
  std::vector<Token> out;
  std::vector<Style> styles{{int(std::lround(field.size())), field.rgb(), field.bold()}};
  std::vector<Text::Align> aligns{field.align()};
  const std::string& m = field.text();
  std::string word;
  // Must run before a style is pushed or popped, so that a word keeps the style it was read under.
  // Entities are decoded only here, after splitting, so "&nbsp;" ends up inside a word and is no
  // place to wrap.
  auto flushWord = [&] {
    if (!word.empty()) out.push_back({Token::Word, decodeEntities(word), styles.back(), aligns.back()});
    word.clear();
  };
  for (size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    if (c == '<') {
      size_t e = m.find('>', i);
      // A "<" that is never closed is ordinary text.
      if (e == std::string::npos) {
        word += c;
        continue;
      }
      flushWord();
      std::string tag = m.substr(i + 1, e - i - 1);
      std::string lower = tag;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
      i = e;
      if (lower == "br" || lower == "br/" || lower == "br /") {
        out.push_back({Token::Break, "", styles.back(), aligns.back()});
      } else if (lower.rfind("font", 0) == 0) {
        Style s = styles.back();
        // A signed size counts from the enclosing style: "-2" inside 24 gives 22, while "30" sets
        // 30. A value that is no number throws in stoi and leaves the size as it was.
        if (auto sz = attribute(lower, "size")) {
          try {
            if (!sz->empty() && (sz->front() == '+' || sz->front() == '-'))
              s.size = std::max(1, s.size + std::stoi(*sz));
            else if (!sz->empty())
              s.size = std::max(1, std::stoi(*sz));
          } catch (...) {
          }
        }
        if (auto col = attribute(lower, "color"); col && col->size() == 7 && (*col)[0] == '#') {
          try {
            s.rgb = uint32_t(std::stoul(col->substr(1), nullptr, 16));
          } catch (...) {
          }
        }
        if (auto b = attribute(lower, "bold")) s.bold = *b == "true";
        styles.push_back(s);
      } else if (lower == "/font") {
        // A surplus closing tag is ignored.
        if (styles.size() > 1) styles.pop_back();
      } else if (lower == "b") {
        Style s = styles.back();
        s.bold = true;
        styles.push_back(s);
      } else if (lower == "/b") {
        if (styles.size() > 1) styles.pop_back();
      } else if (lower.rfind("p", 0) == 0 && (lower.size() == 1 || lower[1] == ' ')) {
        // After a <br> or </p> the line is already new, so "a</p><p>b" makes one line end, not
        // two.
        if (!out.empty() && out.back().kind != Token::Para && out.back().kind != Token::Break)
          out.push_back({Token::Para, "", styles.back(), aligns.back()});
        Text::Align a = aligns.back();
        if (auto al = attribute(lower, "align")) {
          if (*al == "center") a = Text::Align::Center;
          else if (*al == "right") a = Text::Align::Right;
          else if (*al == "left") a = Text::Align::Left;
        }
        aligns.push_back(a);
      } else if (lower == "/p") {
        if (aligns.size() > 1) aligns.pop_back();
        // Added without looking at the token before, so an empty "<p></p>" between two paragraphs
        // leaves an empty line.
        out.push_back({Token::Para, "", styles.back(), aligns.back()});
      }
      // An unknown tag leaves no token, but the word around it is now in two; the layout glues
      // such neighbours together again.
      continue;
    }
    if (c == ' ' || c == '\t') {
      flushWord();
      out.push_back({Token::Space, " ", styles.back(), aligns.back()});
    } else if (c == '\n') {
      flushWord();
      out.push_back({Token::Break, "", styles.back(), aligns.back()});
    } else {
      word += c;
    }
  }
  flushWord();
  // A closing paragraph at the very end does not open a new line.
  while (!out.empty() && out.back().kind == Token::Para) out.pop_back();
  return out;
}

// Index of the character after the one at `i`. It moves by at least one byte, so a loop over a
// string ends even on malformed UTF-8.
size_t utf8Next(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

TextLayout layoutText(const Text& field, TextLayoutEngine& engine) {
  TextLayout out;
  std::vector<Token> tokens = tokenize(field);
  double maxW = std::max(1.0, field.width());

  struct LineRun {
    std::string text;
    Style style;
    double w;
  };
  // `lineW` is kept equal to the sum of the runs' widths. `lineHasContent` turns true with the
  // first word, and until then spaces are dropped, so no line starts with one.
  std::vector<LineRun> line;
  double lineW = 0, y = 0;
  int lineBase = field.size() > 0 ? int(std::lround(field.size())) : 24;
  Text::Align lineAlign = field.align();
  bool lineHasContent = false;

  // Closes the line: trims it, aligns it, places its runs and clears the state for the next.
  // `fallbackSize` gives a height to a line with no runs.
  auto finishLine = [&](int fallbackSize) {
    // Trailing spaces do not count for alignment.
    while (!line.empty()) {
      auto& last = line.back();
      size_t end = last.text.find_last_not_of(' ');
      if (end == std::string::npos) {
        lineW -= last.w;
        line.pop_back();
        continue;
      }
      if (end + 1 < last.text.size()) {
        last.text.erase(end + 1);
        // Measured afresh, since an engine's width for a string need not be the sum of its parts.
        double w = engine.measure(last.text, last.style.size, last.style.bold);
        lineW -= last.w - w;
        last.w = w;
      }
      break;
    }
    double lh = 0;
    for (auto& r : line) lh = std::max(lh, engine.lineHeight(r.style.size));
    if (lh == 0) lh = engine.lineHeight(fallbackSize);
    double x0 = 0;
    // In a field 200 wide, a line of 120 starts at 40 when centred and at 80 when set right.
    if (lineAlign == Text::Align::Center) x0 = (maxW - lineW) / 2;
    else if (lineAlign == Text::Align::Right) x0 = maxW - lineW;
    double x = x0;
    for (auto& r : line) {
      PlacedRun pr;
      pr.text = r.text;
      pr.size = r.style.size;
      pr.rgb = field.minContrast() > 0 ? legibleOn(r.style.rgb, field.ground(), field.minContrast()) : r.style.rgb;
      pr.bold = r.style.bold;
      pr.x = x;
      pr.y = y;
      pr.w = r.w;
      // All runs of a line share the height of its tallest, whatever their own size.
      pr.lineHeight = lh;
      x += r.w;
      // A lone space has already moved `x` on, so it needs no run of its own.
      if (!r.text.empty() && r.text != " ") out.runs.push_back(pr);
    }
    out.width = std::max(out.width, lineW);
    y += lh + field.leading;
    ++out.lines;
    line.clear();
    lineW = 0;
    lineHasContent = false;
  };

  // Text in the style of the last run is joined to it and the whole is measured again, so a plain
  // line comes out as one run. The line's width is then summed anew, because the joined width may
  // differ from the two parts.
  auto addPiece = [&](const std::string& text, const Style& st) {
    double w = engine.measure(text, st.size, st.bold);
    if (!line.empty() && line.back().style.size == st.size && line.back().style.rgb == st.rgb &&
        line.back().style.bold == st.bold) {
      line.back().text += text;
      line.back().w = engine.measure(line.back().text, st.size, st.bold);
      lineW = 0;
      for (auto& r : line) lineW += r.w;
    } else {
      line.push_back({text, st, w});
      lineW += w;
    }
  };

  for (size_t t = 0; t < tokens.size(); ++t) {
    const Token& tk = tokens[t];
    // The first token of a line decides its alignment; later ones cannot change it.
    if (!lineHasContent && line.empty()) lineAlign = tk.align;
    switch (tk.kind) {
      case Token::Break:
      case Token::Para:
        finishLine(tk.style.size);
        break;
      case Token::Space:
        if (lineHasContent) addPiece(" ", tk.style);
        break;
      case Token::Word: {
        // A word is glued to the words right after it when no space separates them
        // (e.g. "+</font>150"), so measure the whole cluster before breaking.
        std::vector<const Token*> cluster{&tk};
        while (t + 1 < tokens.size() && tokens[t + 1].kind == Token::Word) cluster.push_back(&tokens[++t]);
        double cw = 0;
        for (auto* c : cluster) cw += engine.measure(c->text, c->style.size, c->style.bold);
        // `lineW` still includes the space before the word. In a field of 100, a line at 80 takes
        // a cluster of 20 but not one of 25. The 0.01 absorbs rounding in the summed widths.
        if (lineHasContent && lineW + cw > maxW + 0.01) finishLine(tk.style.size);
        for (auto* c : cluster) {
          double w = engine.measure(c->text, c->style.size, c->style.bold);
          if (w > maxW && !lineHasContent) {
            // A word wider than the field is broken between characters.
            std::string piece;
            for (size_t i = 0; i < c->text.size();) {
              size_t j = utf8Next(c->text, i);
              std::string next = piece + c->text.substr(i, j - i);
              // A piece gets at least one character before the line is closed, so a field narrower
              // than a single glyph still gets through the word.
              if (!piece.empty() && lineW + engine.measure(next, c->style.size, c->style.bold) > maxW) {
                addPiece(piece, c->style);
                finishLine(c->style.size);
                piece = c->text.substr(i, j - i);
              } else {
                piece = next;
              }
              i = j;
            }
            // The rest stays on the open line, and the text that follows continues after it.
            if (!piece.empty()) addPiece(piece, c->style);
          } else {
            addPiece(c->text, c->style);
          }
          lineHasContent = true;
        }
        break;
      }
    }
  }
  // Closes a last line that no break has ended. Text of nothing but spaces also comes here and
  // counts as one line.
  if (lineHasContent || !line.empty() || out.lines == 0)
    finishLine(lineBase);
  // The step above has made one line even for an empty text; it is taken back here.
  if (field.text().empty()) {
    out.lines = 0;
    out.height = 0;
    out.runs.clear();
    return out;
  }
  // Each line added the leading after itself, so the last one's is removed: three lines of 28 with
  // leading 4 reach 96 and give a height of 92.
  out.height = y - field.leading;
  return out;
}

// Entities are decoded last, so "&lt;br&gt;" survives as the text "<br>" and is not removed as a
// tag.
std::string plainText(const std::string& markup) {
  std::string out;
  for (size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] == '<') {
      size_t e = markup.find('>', i);
      if (e != std::string::npos) {
        std::string tag = markup.substr(i + 1, e - i - 1);
        if (tag == "br" || tag == "br/" || tag == "br /" || tag == "/p") out += '\n';
        i = e;
        continue;
      }
    }
    out += markup[i];
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return decodeEntities(out);
}

}  // namespace sc
