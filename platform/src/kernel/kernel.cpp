// Kernel services: the user's locale and UI language, taken from the
// process locale as POSIX names it (or set by a host or test), turned into
// Windows language identifiers, and the one locale datum callers read, the
// decimal separator (with its companion, the thousands separator).
#include "kernel/kernel.h"

#include <standin.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <unistd.h>  // environ

namespace standin {
namespace {

constexpr LCID kEnglishUs = 0x0409;

struct LocaleName {
  const char *name;  // language, or language_TERRITORY
  LCID lcid;
};

// Territories first, so that a specific name wins over its language alone.
const LocaleName kLocales[] = {
    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"de_AT", 0x0C07}, {"de_CH", 0x0807},
    {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"es_MX", 0x080A}, {"it_CH", 0x0810},
    {"nl_BE", 0x0813}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404},
    {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"sv_FI", 0x081D},
    {"en", 0x0409},    {"de", 0x0407},    {"fr", 0x040C},    {"es", 0x0C0A},    {"it", 0x0410},
    {"nl", 0x0413},    {"pt", 0x0416},    {"ru", 0x0419},    {"ja", 0x0411},    {"zh", 0x0804},
    {"ko", 0x0412},    {"pl", 0x0415},    {"cs", 0x0405},    {"sk", 0x041B},    {"hu", 0x040E},
    {"sv", 0x041D},    {"da", 0x0406},    {"nb", 0x0414},    {"no", 0x0414},    {"fi", 0x040B},
    {"el", 0x0408},    {"tr", 0x041F},    {"uk", 0x0422},    {"he", 0x040D},    {"ar", 0x0401},
    {"th", 0x041E},    {"vi", 0x042A},    {"id", 0x0421},    {"ro", 0x0418},    {"bg", 0x0402},
    {"hr", 0x041A},    {"sl", 0x0424},    {"lt", 0x0427},    {"lv", 0x0426},    {"et", 0x0425},
    {"ca", 0x0403},
};

struct Separators {
  LCID lcid;  // a full identifier, or a primary language alone
  const char16_t *decimal;
  const char16_t *thousand;
};

// Locales whose numbers are not written 1,234.5. Full identifiers first.
const Separators kSeparators[] = {
    {0x0807, u".", u"'"},      {0x100C, u".", u"'"},      {0x0810, u".", u"'"},  {0x080A, u".", u","},
    {0x07, u",", u"."},        {0x0C, u",", u"\u00A0"},   {0x0A, u",", u"."},    {0x10, u",", u"."},
    {0x13, u",", u"."},        {0x16, u",", u"."},        {0x19, u",", u"\u00A0"}, {0x15, u",", u"\u00A0"},
    {0x05, u",", u"\u00A0"},   {0x1B, u",", u"\u00A0"},   {0x0E, u",", u"\u00A0"}, {0x1D, u",", u"\u00A0"},
    {0x06, u",", u"."},        {0x14, u",", u"\u00A0"},   {0x0B, u",", u"\u00A0"}, {0x08, u",", u"."},
    {0x1F, u",", u"."},        {0x22, u",", u"\u00A0"},   {0x2A, u",", u"."},    {0x21, u",", u"."},
    {0x18, u",", u"."},        {0x02, u",", u"\u00A0"},   {0x1A, u",", u"."},    {0x24, u",", u"."},
    {0x27, u",", u"\u00A0"},   {0x26, u",", u"\u00A0"},   {0x25, u",", u"\u00A0"}, {0x03, u",", u"."},
};

std::mutex &OverrideLock() {
  static auto *lock = new std::mutex;
  return *lock;
}
std::string userLocaleOverride, uiLanguageOverride;

std::atomic<bool> anyOverride{false};  // callers ask at every number: no lock until a test or host sets one

std::string Overridden(const std::string &value) {
  if (!anyOverride.load(std::memory_order_acquire)) return std::string();
  std::lock_guard<std::mutex> hold(OverrideLock());
  return value;
}

void SetOverride(std::string &value, const char *name) {
  std::lock_guard<std::mutex> hold(OverrideLock());
  value = name ? name : "";
  anyOverride.store(true, std::memory_order_release);
}

// The value of name in the entry "name=value", or null.
const char *ValueIn(const char *entry, const char *name) {
  size_t n = 0;
  for (; name[n]; ++n)
    if (entry[n] != name[n]) return nullptr;
  return entry[n] == '=' ? entry + n + 1 : nullptr;
}

// The first of the variables that is set and not empty, as POSIX looks them
// up: one walk of the environment for all three, since callers ask at every
// number they read; the first entry of a name counts, as getenv has it.
const char *FromEnvironment(const char *category) {
  const char *names[3] = {"LC_ALL", category, "LANG"};
  const char *values[3] = {};
  for (char **entry = environ; entry && *entry; ++entry) {
    if ((*entry)[0] != 'L') continue;
    for (int i = 0; i < 3; ++i)
      if (!values[i]) values[i] = ValueIn(*entry, names[i]);
  }
  for (const char *value : values)
    if (value && *value) return value;
  return "";
}

// "de_DE.UTF-8@euro" → 0x0407; "C", "POSIX", unknown or empty → en-US.
LCID ParseLcid(const std::string &name) {
  std::string base = name.substr(0, name.find_first_of(".@"));
  std::replace(base.begin(), base.end(), '-', '_');
  std::string language = base.substr(0, base.find('_'));
  for (const LocaleName &entry : kLocales)
    if (base == entry.name) return entry.lcid;
  for (const LocaleName &entry : kLocales)
    if (language == entry.name) return entry.lcid;
  return kEnglishUs;
}

// Asked at every number a caller reads, so the last answer is kept.
LCID LcidOfName(const char *name) {
  thread_local std::string lastName;
  thread_local LCID last = ParseLcid(lastName);
  if (lastName != name) {
    lastName = name;
    last = ParseLcid(lastName);
  }
  return last;
}

// The override a host or test set, else the environment's category.
LCID LcidFor(const std::string &override, const char *category) {
  const std::string name = Overridden(override);
  return LcidOfName(name.empty() ? FromEnvironment(category) : name.c_str());
}

LCID UserLcid() { return LcidFor(userLocaleOverride, "LC_NUMERIC"); }

const Separators *SeparatorsOf(LCID lcid) {
  for (const Separators &entry : kSeparators)
    if (entry.lcid == (lcid & 0xFFFF)) return &entry;
  for (const Separators &entry : kSeparators)
    if (entry.lcid == PRIMARYLANGID(lcid)) return &entry;
  return nullptr;
}

const char16_t *LocaleDatum(LCID lcid, LCTYPE type) {
  const Separators *separators = SeparatorsOf(lcid);
  switch (type) {
    case LOCALE_SDECIMAL:
      return separators ? separators->decimal : u".";
    case LOCALE_STHOUSAND:
      return separators ? separators->thousand : u",";
    default:
      return nullptr;
  }
}

}  // namespace

int UiLanguageCharset() {
  switch (GetUserDefaultUILanguage()) {
    case 0x0411:
      return SHIFTJIS_CHARSET;
    case 0x0804:
    case 0x1004:
      return GB2312_CHARSET;
    case 0x0404:
    case 0x0C04:
      return CHINESEBIG5_CHARSET;
    case 0x0412:
      return HANGUL_CHARSET;
    default:
      return ANSI_CHARSET;
  }
}

}  // namespace standin

using namespace standin;

LCID WINAPI GetUserDefaultLCID(void) { return UserLcid(); }

LANGID WINAPI GetUserDefaultUILanguage(void) { return LANGID(LcidFor(uiLanguageOverride, "LC_MESSAGES")); }

int WINAPI GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
  if (cchData < 0 || (cchData > 0 && !lpLCData)) return 0;
  LCID lcid = Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT || Locale == 0 ? UserLcid() : Locale;
  const char16_t *datum = LocaleDatum(lcid, LCType & ~LOCALE_NOUSEROVERRIDE);
  if (!datum) return 0;
  int needed = int(std::char_traits<char16_t>::length(datum)) + 1;
  if (cchData == 0) return needed;
  if (cchData < needed) return 0;
  std::char_traits<char16_t>::copy(lpLCData, datum, size_t(needed));
  return needed;
}

BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule) { return hLibModule ? TRUE : FALSE; }

void WINAPI StandInSetUserLocale(const char *name) { SetOverride(userLocaleOverride, name); }

void WINAPI StandInSetUILanguage(const char *name) { SetOverride(uiLanguageOverride, name); }
