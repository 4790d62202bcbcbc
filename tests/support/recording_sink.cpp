#include "support/recording_sink.h"

#include <utility>

std::vector<std::wstring> RecordingSink::Take() {
    const MorlundS301::SCriticalSectionLock lock(m_lock);
    return std::exchange(m_texts, {});
}

testing::AssertionResult RecordingSink::Reported(std::wstring_view fragment) {
    const std::vector<std::wstring> texts = Take();
    for (const std::wstring& text : texts) {
        if (text.find(fragment) != text.npos)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the reports were " << testing::PrintToString(texts);
}

void RecordingSink::Write(int, const wchar_t* text) {
    const MorlundS301::SCriticalSectionLock lock(m_lock);
    m_texts.emplace_back(text);
}
