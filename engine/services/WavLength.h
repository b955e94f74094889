#pragma once

#include <istream>
#include <optional>
#include <string>

namespace engine {

// Whether the stream starts with a RIFF/WAVE header. Sounds are told apart by their content,
// not their extension: the placeholder pack writes WAV data into files named ".mp3".
bool looksLikeWav(std::istream& in);

// The playing time of a RIFF/WAVE stream in seconds: the data chunk's size over the format
// chunk's byte rate. A data chunk that claims more bytes than the stream holds counts only
// what is there. Nothing when the stream is not a readable WAV.
std::optional<double> readWavLength(std::istream& in);
std::optional<double> readWavFileLength(const std::string& path);

}  // namespace engine
