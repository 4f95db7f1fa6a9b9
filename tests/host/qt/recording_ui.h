// A host port that records the boxes shown and the targets opened, and
// answers file dialogs and opens from scripts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/qt/host_ui.h"

namespace tl::test {

class RecordingUi final : public HostUi {
public:
    struct Box {
        std::string text;
        HostIcon icon;
        bool errorBox;
    };

    // Answers from the script first; then OK, and No to a Yes/No/Cancel box.
    int MessageBox(const std::string& text, HostIcon icon, HostButtons buttons) override {
        boxes.push_back({text, icon, false});
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == HostButtons::kYesNoCancel ? kHostAnswerNo : kHostAnswerOk;
    }
    std::string FileDialog(const HostFileDialogRequest& request) override {
        requests.push_back(request);
        if (files.empty()) return {};
        std::string chosen = files.front();
        files.pop_front();
        return chosen;
    }
    std::string FolderDialog(const std::string&) override { return {}; }
    std::vector<std::string> FileDialogMulti(const HostFileDialogRequest& request) override {
        requests.push_back(request);
        if (choices.empty()) return {};
        std::vector<std::string> chosen = choices.front();
        choices.pop_front();
        return chosen;
    }
    void ErrorBox(const std::string& text) override {
        boxes.push_back({text, HostIcon::kError, true});
    }
    bool OpenUrl(const std::string& target) override {
        opened.push_back(target);
        return openSucceeds;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Box& b : boxes) out.push_back(b.text);
        return out;
    }

    std::vector<Box> boxes;
    std::vector<std::string> opened;
    std::vector<HostFileDialogRequest> requests;
    std::deque<std::vector<std::string>> choices;
    std::deque<std::string> files;
    std::deque<int> answers;
    bool openSucceeds = true;
};

}  // namespace tl::test
