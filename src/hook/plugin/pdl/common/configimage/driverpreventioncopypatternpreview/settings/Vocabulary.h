// Every setting name and value word the renderer reads, defined once for the
// whole library and compared exactly (same length, same code units). They
// are constant-initialised arrays, so the tables that copy them at load time
// never see one unbuilt, whatever order the compiler gives load-time work.
#pragma once

#include "settings/SettingsMap.h"

namespace vocabulary {

// Setting names.
inline constexpr WCHAR kText[] = TEXT("text");
inline constexpr WCHAR kTextType[] = TEXT("texttype");
inline constexpr WCHAR kFont[] = TEXT("font");
inline constexpr WCHAR kFontStyle[] = TEXT("fontstyle");
inline constexpr WCHAR kSize[] = TEXT("size");
inline constexpr WCHAR kAngle[] = TEXT("angle");
inline constexpr WCHAR kColor[] = TEXT("color");
inline constexpr WCHAR kDensity[] = TEXT("density");
inline constexpr WCHAR kPosition[] = TEXT("position");
inline constexpr WCHAR kRepeat[] = TEXT("repeat");
inline constexpr WCHAR kLineSpace[] = TEXT("linespace");
inline constexpr WCHAR kOutline[] = TEXT("outline");
inline constexpr WCHAR kReversePatterns[] = TEXT("reversepatterns");
inline constexpr WCHAR kPatternEffects[] = TEXT("patterneffects");
inline constexpr WCHAR kDocumentSizeX[] = TEXT("documentsize_x");
inline constexpr WCHAR kDocumentSizeY[] = TEXT("documentsize_y");
inline constexpr WCHAR kOrientation[] = TEXT("orientation");

// Font styles.
inline constexpr WCHAR kRegular[] = TEXT("regular");
inline constexpr WCHAR kBold[] = TEXT("bold");
inline constexpr WCHAR kItalic[] = TEXT("italic");
inline constexpr WCHAR kBoldItalic[] = TEXT("bolditalic");

// Colours and densities.
inline constexpr WCHAR kBlack[] = TEXT("black");
inline constexpr WCHAR kCyan[] = TEXT("cyan");
inline constexpr WCHAR kMagenta[] = TEXT("magenta");
inline constexpr WCHAR kVeryLight[] = TEXT("verylight");
inline constexpr WCHAR kLight[] = TEXT("light");
inline constexpr WCHAR kMiddle[] = TEXT("middle");
inline constexpr WCHAR kDark[] = TEXT("dark");
inline constexpr WCHAR kVeryDark[] = TEXT("verydark");

// Positions.
inline constexpr WCHAR kTopLeft[] = TEXT("topleft");
inline constexpr WCHAR kCenterTop[] = TEXT("centertop");
inline constexpr WCHAR kTopRight[] = TEXT("topright");
inline constexpr WCHAR kBottomLeft[] = TEXT("bottomleft");
inline constexpr WCHAR kCenterBottom[] = TEXT("centerbottom");
inline constexpr WCHAR kBottomRight[] = TEXT("bottomright");

// Repeat modes ("repeat" is also the setting's own name).
inline constexpr WCHAR kRepeatWord[] = TEXT("repeat");
inline constexpr WCHAR kRepeatAndRotateCarriageReturn[] = TEXT("repeatandrotatecarriagereturn");

// Text types.
inline constexpr WCHAR kLoginName[] = TEXT("loginname");
inline constexpr WCHAR kPrintJobName[] = TEXT("printjobname");
inline constexpr WCHAR kPrintJobTime[] = TEXT("printjobtime");
inline constexpr WCHAR kLoginNameAndPrintJobName[] = TEXT("loginnameandprintjobname");
inline constexpr WCHAR kLoginNameAndPrintJobTime[] = TEXT("loginnameandprintjobtime");
inline constexpr WCHAR kPrintJobNameAndPrintJobTime[] = TEXT("printjobnameandprintjobtime");
inline constexpr WCHAR kLoginNameAndPrintJobNameAndPrintJobTime[] = TEXT("loginnameandprintjobnameandprintjobtime");

// Pattern effects ("reversepatterns" is also a setting name).
inline constexpr WCHAR kReversePatternsEffect[] = TEXT("reversepatterns");
inline constexpr WCHAR kReversePatternsAndBackgroundOnly[] = TEXT("reversepatternsandbackgroundonly");
inline constexpr WCHAR kBackgroundOnly[] = TEXT("backgroundonly");

// Switches and orientation.
inline constexpr WCHAR kOn[] = TEXT("on");
inline constexpr WCHAR kLandscape[] = TEXT("landscape");

}  // namespace vocabulary
