// Library-wide constant, built at load after the vocabulary it copies. The
// texts are placeholders: the preview never looks up real names or times.
#include "settings/TextTypeTable.h"

#include "settings/Vocabulary.h"

using namespace vocabulary;

const std::map<WideString, WideString> TextTypeTable = {
    {kLoginName, TEXT("username")},
    {kPrintJobName, TEXT("jobname")},
    {kPrintJobTime, TEXT("YYYY/MM/DD hh:mm")},
    {kLoginNameAndPrintJobName, TEXT("username jobname")},
    {kLoginNameAndPrintJobTime, TEXT("username YYYY/MM/DD hh:mm")},
    {kPrintJobNameAndPrintJobTime, TEXT("jobname YYYY/MM/DD hh:mm")},
    {kLoginNameAndPrintJobNameAndPrintJobTime, TEXT("username jobname YYYY/MM/DD hh:mm")},
};
