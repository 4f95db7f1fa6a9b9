// Kernel tests that read and write main-memory variables: a fresh main memory,
// the expression text library's stored-expression reader and writer, an open
// text buffer, and a parser double that reads the buffer in the prefix tree
// notation (the expression parser is not there yet), with a token step that
// leaves the text as it is.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/txt_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl::test {

class VariablesTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
        TxtRegisterServices();
        CasSetTextServices({.parseExpr = ParseBuffer, .textToTokens = CopyTokens});
        ASSERT_NE(CasTextBufferOpen(), 0);
    }

    // The token step of the parser double: the text as it stands.
    static int CopyTokens(const char* text, char* out, int* length, int*) {
        const std::size_t n = std::strlen(text);
        if (n >= static_cast<std::size_t>(kCasTextBufferSize)) return 4;
        std::memcpy(out, text, n + 1);
        *length = static_cast<int>(n);
        return 0;
    }

    // The parser double: the text buffer read as a prefix tree.
    static ExprNode* ParseBuffer(int* status) {
        try {
            *status = 0;
            return Build(CasTextBuffer());
        } catch (const std::invalid_argument&) {
            *status = 2;
            return nullptr;
        }
    }

    static std::vector<std::uint8_t> Stored(std::string_view tree) {
        ExprNode* t = Build(tree);
        const CasTextServices& text = CasGetServices().text;
        std::vector<std::uint8_t> bytes(text.storedSize(t));
        EXPECT_NE(text.writeStoredExpr(&t, bytes.data(), bytes.size()), nullptr);
        CasFreeTree(t);
        return bytes;
    }

    // Stores a tree, written in the prefix notation, as an expression variable.
    static int StoreExpr(const char* folder, const char* name, std::string_view tree) {
        const std::vector<std::uint8_t> bytes = Stored(tree);
        return McsStoreVar(folder, name, 18, static_cast<std::uint32_t>(bytes.size()),
                           bytes.data());
    }

    static std::vector<std::uint8_t> RealBytes(const BcdReal& r) {
        std::vector<std::uint8_t> b(12);
        std::memcpy(b.data(), r.b, 10);
        b[10] = static_cast<std::uint8_t>(r.exp);
        b[11] = static_cast<std::uint8_t>(r.exp >> 8);
        return b;
    }

    // The tree evaluated inside an error level, written; "raised N" when a
    // code was raised.
    static std::string Eval(std::string_view tree) {
        ExprNode* r = nullptr;
        const int code = CasWithErrorLevel([&] { r = CasEvaluate(Build(tree)); });
        if (code) return "raised " + std::to_string(code);
        std::string out = Write(r);
        CasFreeTree(r);
        return out;
    }
};

}  // namespace tl::test
