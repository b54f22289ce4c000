// soundgen OUTDIR [--music-rate 22050] — writes the game's synthesized sound clips as WAV
// files below OUTDIR; the music loops at half the rate when asked (the browser's download).
#include "soundgen/clips.hpp"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const bool plain = argc == 2;
    const bool halved =
        argc == 4 && std::string_view(argv[2]) == "--music-rate" && std::string_view(argv[3]) == "22050";
    if ((!plain && !halved) || std::string_view(argv[1]).empty()) {
        std::cerr << "soundgen: missing output folder, or an option it does not know\n"
                     "usage: soundgen OUTDIR [--music-rate 22050]\n"
                     "  writes the game's sound clips (16-bit 44100 Hz WAV) below OUTDIR/Sound/;\n"
                     "  --music-rate 22050 writes the music loops at half the rate\n";
        return 2;
    }
    try {
        (void)soundgen::writeAllClips(argv[1], halved ? soundgen::kSampleRate / 2 : soundgen::kSampleRate);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
