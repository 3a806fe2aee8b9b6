// The pattern pass over the page: font, clip to the inside of the page
// border, colour or background, then one copy or a tiling of the text.
#include "renderer/CopyPatternRenderer.h"

#include "renderer/PixelMath.h"
#include "renderer/ScopedGdi.h"
#include "settings/ParseSettingInt.h"
#include "settings/Vocabulary.h"

using namespace vocabulary;

void CopyPatternRenderer::DrawPattern(HDC dc, const RECT &page, const SIZE &paper) {
  if (!dc) return;
  if (page.top == 0 || page.bottom == 0 || page.left == 0 || page.right == 0 || paper.cx == 0 || paper.cy == 0)
    return;
  const int angle = ParseSettingInt(GetSetting(kAngle));
  const LOGFONTW description = DescribePatternFont(page, paper, angle);

  // Declared in the reverse order of their release: the clip comes off and
  // the previous font goes back before either object is deleted.
  ScopedObject font(CreateFontIndirectW(&description));
  ScopedObject clip(CreateRectRgn(ClampToLong(page.left + int64_t{1}), ClampToLong(page.top + int64_t{1}),
                                  ClampToLong(page.right - int64_t{1}), ClampToLong(page.bottom - int64_t{1})));
  if (!font || !clip) return;
  ScopedSelection fontSelection(memoryDc, font.get());
  SetBkMode(memoryDc, TRANSPARENT);
  ScopedClip clipSelection(memoryDc, static_cast<HRGN>(clip.get()));

  const COLORREF color = GetPatternColor();
  if (UsesBackgroundPattern())
    DrawBackground(dc, page, paper, color);
  else
    SetTextColor(memoryDc, color);

  const WideString text = GetPatternText();
  if (!text.empty()) {
    const WideString repeat = GetSetting(kRepeat);
    if (repeat == kRepeatWord)
      DrawRepeatedText(memoryDc, text, angle, page, paper);
    else if (repeat == kRepeatAndRotateCarriageReturn)
      DrawRepeatedRotatedText(memoryDc, text, angle, page, paper);
    else
      DrawSingleText(memoryDc, text, angle, page, paper);
  }
}
