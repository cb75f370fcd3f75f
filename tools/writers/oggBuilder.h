// oggBuilder: Ogg Vorbis files as bytes, encoded with libvorbisenc (link the
// program that uses it with pkg-config's vorbisenc).
// Depends on libvorbisenc, libogg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// samples are interleaved by channel; none gives a stream without audio.
std::string OggVorbisBuild(int channels, long rate, const std::vector<int16_t>& samples);
// frames samples of a quiet sine of the given period, one channel.
std::vector<int16_t> OggTone(int32_t frames, int32_t period);
