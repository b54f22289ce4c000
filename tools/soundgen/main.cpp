// soundgen OUTDIR — writes the game's synthesized sound clips as WAV files below OUTDIR.
#include "soundgen/clips.hpp"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2 || std::string_view(argv[1]).empty()) {
        std::cerr << "soundgen: missing output folder\n"
                     "usage: soundgen OUTDIR\n"
                     "  writes the game's sound clips (16-bit 44100 Hz WAV) below OUTDIR/Sound/\n";
        return 2;
    }
    try {
        (void)soundgen::writeAllClips(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
