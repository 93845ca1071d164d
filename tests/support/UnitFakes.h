#pragma once
// Stand-ins for the unit controls of the dialogs: buttons, text fields and the unit pop-up.
#include <deque>
#include <string>
#include <vector>

#include "workbook/units/UnitButtons.h"

namespace fundara::test {

// Records the focus order of the controls.
struct Events {
    std::vector<std::string> log;
};

struct FakeButton : UnitButton {
    explicit FakeButton(Events& e, std::string caption = {}, std::string tag = {})
        : events(e), caption_(std::move(caption)), tag_(std::move(tag)) {}
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& c) override { caption_ = c; }
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& t) override { tag_ = t; }
    void SetFocus() override { events.log.push_back("focus button"); }
    Events& events;
    std::string caption_, tag_;
};

struct FakeField : UnitTextField {
    FakeField(Events& e, std::string text) : events(e), text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& t) override { text_ = t; }
    void SetFocus() override { events.log.push_back("focus field"); }
    Events& events;
    std::string text_;
};

// Answers with the queued unit; an empty answer stands for a dismissed menu.
struct ScriptedChooser : UnitChooser {
    std::string SelectUnits(std::string& unit, UnitButton&) override {
        // Blanks around the unit are trimmed in place, as the menu does.
        const auto b = unit.find_first_not_of(' ');
        unit = b == std::string::npos ? std::string()
                                      : unit.substr(b, unit.find_last_not_of(' ') - b + 1);
        offered.push_back(unit);
        std::string a = answers.empty() ? std::string() : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a.empty() ? unit : a;
    }
    std::deque<std::string> answers;
    std::vector<std::string> offered;
};

}  // namespace fundara::test
