// The handheld as the program starts it (every library registered, a fresh
// main memory) with a scripted headless host, and helpers that read trees
// the sheet hands out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "support/tree_text.h"

namespace tl::test {

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandheldResetAll();
        HandheldRegisterAll();
        ASSERT_EQ(McsInit(), 0);
        HostSetCurrent(&host);
        CasTextBufferOpen();  // the number reader works in the text buffer
    }
    void TearDown() override {
        CasTextBufferClose();
        HandheldResetAll();
        HostSetCurrent(nullptr);
    }

    // The test notation of a tree outside the algebra memory (not freed).
    static std::string Notation(const ExprNode* tree) {
        if (!tree) return "null";
        ExprNode* view = CasCopyTree(tree);
        std::string text = Write(view);
        CasFreeTree(view);
        return text;
    }
    // The same for a C-allocated tree, which is freed.
    static std::string Take(ExprNode* tree) {
        std::string text = Notation(tree);
        CasFreeTreeWith(tree, std::free);
        return text;
    }

    HeadlessHost host;
};

}  // namespace tl::test
