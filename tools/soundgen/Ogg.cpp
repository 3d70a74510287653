#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sc::synth {

namespace {

struct File {
  std::FILE* f;
  bool ok = true;
  void page(const ogg_page& pg) {
    ok = ok && std::fwrite(pg.header, 1, size_t(pg.header_len), f) == size_t(pg.header_len) &&
         std::fwrite(pg.body, 1, size_t(pg.body_len), f) == size_t(pg.body_len);
  }
};

}  // namespace

bool writeOgg(const std::string& path, const Track& t, float quality, uint32_t serial) {
  const int channels = t.mono() ? 1 : 2;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, RATE, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> fp(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!fp) {
    vorbis_info_clear(&vi);
    return false;
  }
  File out{fp.get()};
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "Spirecrawl soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg)) out.page(pg);  // the audio starts on a page of its own

  auto drain = [&] {
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg)) out.page(pg);
      }
    }
  };
  constexpr size_t STEP = 4096;
  for (size_t pos = 0; pos < t.size(); pos += STEP) {
    const size_t n = std::min(STEP, t.size() - pos);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      buf[0][i] = std::clamp(t.l[pos + i], -1.f, 1.f);
      if (channels == 2) buf[1][i] = std::clamp(t.r[pos + i], -1.f, 1.f);
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // the end of the stream: its last page carries the exact length
  drain();
  while (ogg_stream_flush(&os, &pg)) out.page(pg);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out.ok && std::fflush(fp.get()) == 0;
}

}  // namespace sc::synth
