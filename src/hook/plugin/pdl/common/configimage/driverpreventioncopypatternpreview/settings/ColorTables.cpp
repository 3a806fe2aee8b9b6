// Library-wide constants, built at load after the vocabulary they copy.
#include "settings/ColorTables.h"

#include "settings/Vocabulary.h"

using namespace vocabulary;

// Channels stop at 254, and black is 1: the device reserves 0 and 255.
const WordTable ColorTable = {
    {kBlack, 0x010101},
    {kCyan, 0x00FEFE},
    {kMagenta, 0xFE00FE},
};

const WordTable DensityTable = {
    {kVeryLight, 20}, {kLight, 40}, {kMiddle, 60}, {kDark, 80}, {kVeryDark, 100},
};
