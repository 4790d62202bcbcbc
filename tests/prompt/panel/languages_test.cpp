// Users of different languages enter the same values, each in the local form, and the host cannot tell.

#include "support/prompt/panel_fixture.h"
#include "support/user_input.h"

namespace {

struct LocalForms {
    const wchar_t* number;
    const wchar_t* amount;
    const wchar_t* wordForFalse;
    Texts dateFields;  // in the order in which the picker shows them
    const wchar_t* dateShown;
    const wchar_t* selectButton;
    const wchar_t* numberHint;
    const wchar_t* tooLarge;
};

class User : public PanelFixture {
protected:
    void ExpectNeutralValuesFrom(const LocalForms& local) {
        Open({.type = tzRVNumber});
        m_user.Enter(IDC_DISCRETE_EDIT, local.number);
        EXPECT_EQ(Save(), Texts{L"-1234.5"});

        Open({.type = tzRVCurrency});
        m_user.Enter(IDC_DISCRETE_EDIT, local.amount);
        EXPECT_EQ(Save(), Texts{L"98765"});
        // What the panel shows of a saved amount is fit to be entered again.
        Reopen();
        m_user.Enter(IDC_DISCRETE_EDIT, m_user.Text(IDC_DISCRETE_EDIT));
        EXPECT_EQ(Save(), Texts{L"98765"});

        Open({.type = tzRVBoolean});
        m_user.Choose(IDC_DISCRETE_COMBO, 1);
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), local.wordForFalse);
        EXPECT_EQ(Save(), Texts{L"False"});

        Open({.type = tzRVDate}, {.current = {host::Single(L"Date( 2000, 1, 1 )")}});
        TypeIntoPicker(local.dateFields);
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_DATE), local.dateShown);
        EXPECT_EQ(Save(), Texts{L"Date( 2024, 11, 12 )"});
    }

    void ExpectTextsOf(const LocalForms& local) {
        Open({.type = tzRVNumber, .multiple = true, .limits = host::Limits{0.5, 1000.0}});
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_SELECT), local.selectButton);
        EXPECT_EQ(m_user.Text(IDC_HINT_TEXT), local.numberHint);
        m_user.Enter(IDC_DISCRETE_EDIT, L"1001");
        m_user.Click(IDC_DISCRETE_SELECT);
        EXPECT_EQ(m_boxes.TakeTexts(), Texts{local.tooLarge});
    }

private:
    void TypeIntoPicker(const Texts& fields) const {
        const HWND picker = m_user.Item(IDC_DISCRETE_DATE);
        ASSERT_EQ(GetFocus(), picker);
        // Wine's picker gets the focus with none of its fields selected.
        for (const std::wstring& field : fields) {
            PressKey(picker, VK_RIGHT);
            TypeText(picker, field);
        }
    }
};

using EnglishUser = User;
using GermanUser = User;
using JapaneseUser = User;

const LocalForms kEnglish = {
    .number = L"-1,234.5",
    .amount = L"$98,765",
    .wordForFalse = L"False",
    .dateFields = {L"11", L"12", L"2024"},
    .dateShown = L"11/12/2024",
    .selectButton = L"&Select",
    .numberHint = L"Please enter a numeric value between 0.500 and 1,000.000.",
    .tooLarge = L"The value must be between 0.500 and 1,000.000.",
};

const LocalForms kGerman = {
    .number = L"-1.234,5",
    .amount = L"98.765,00 €",
    .wordForFalse = L"Falsch",
    .dateFields = {L"12", L"11", L"2024"},
    .dateShown = L"12.11.2024",
    .selectButton = L"&Auswählen",
    .numberHint = L"Geben Sie einen numerischen Wert zwischen 0,500 und 1.000,000 ein.",
    .tooLarge = L"Der Wert muss zwischen 0,500 und 1.000,000 liegen.",
};

const LocalForms kJapanese = {
    .number = L"-1,234.5",
    .amount = L"￥98,765",
    .wordForFalse = L"偽",
    .dateFields = {L"2024", L"11", L"12"},
    .dateShown = L"2024/11/12",
    .selectButton = L"選択(&S)",
    .numberHint = L"0.500 から 1,000.000 までの数値を入力してください。",
    .tooLarge = L"値は 0.500 から 1,000.000 の範囲で指定してください。",
};

TEST_F(EnglishUser, EntersLocalFormsAndReadsLocalTexts) {
    ExpectNeutralValuesFrom(kEnglish);
    ExpectTextsOf(kEnglish);
}

TEST_F(GermanUser, EntersLocalFormsAndReadsLocalTexts) {
    ExpectNeutralValuesFrom(kGerman);
    ExpectTextsOf(kGerman);
}

TEST_F(JapaneseUser, EntersLocalFormsAndReadsLocalTexts) {
    ExpectNeutralValuesFrom(kJapanese);
    ExpectTextsOf(kJapanese);
}

}  // namespace
