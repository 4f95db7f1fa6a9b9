#include "program_var_fixture.h"

#include <algorithm>
#include <cstring>

#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_token_table.h"

namespace tl::test {

namespace {

FakeLanguage* g_fake = nullptr;

int Command(TxtCompileContext& context, std::uint16_t code, TxtHookOutput out) {
    g_fake->atCommand.push_back(context);
    if (code == 0xE816 || code == 0xE81E) ++context.openBlocks[0];  // If, While
    if (code == 0xE817 || code == 0xE81F) --context.openBlocks[0];  // IfEnd, WhileEnd
    char bytes[3];
    return TxtHookAppend(out, bytes, TxtWriteTokenCode(bytes, code));
}

int Clause(TxtCompileContext&, std::uint16_t, TxtHookOutput) {
    return 0;
}

int Label(TxtCompileContext&, std::uint16_t pending, const TxtToken& token, TxtHookOutput out) {
    const std::string name(token.text, static_cast<std::size_t>(token.sourceLength));
    (pending == 0xE818 ? g_fake->labels : g_fake->gotos).push_back(name);
    return TxtHookAppend(out, name.data(), static_cast<int>(name.size()));
}

void InitWorkArea(TxtCompileContext&) {
    g_fake->calls.push_back("init");
    g_fake->labels.clear();
    g_fake->gotos.clear();
}

void SortLabels(TxtCompileLabel*, int) {
    g_fake->calls.push_back("sort");
}

int ResolveGotos(const char* folder, const char* name, TxtCompileContext&) {
    g_fake->calls.push_back(std::string("resolve ") + folder + "\\" + name);
    for (const std::string& target : g_fake->gotos)
        if (std::find(g_fake->labels.begin(), g_fake->labels.end(), target) == g_fake->labels.end())
            return 5;
    return 0;
}

int NormalizeParams(const char* text, int length, char* out) {
    const std::string params(text, static_cast<std::size_t>(length));
    g_fake->calls.push_back("normalize " + params);
    if (params == "bad") return 35;
    for (char c : params)
        if (c != ' ') *out++ = c;
    *out = '\0';
    return 0;
}

int CreateProgramVar(const char* folder, const char* name, const char* params, const char* tokens,
                     int paramLength, int tokenLength, std::uint32_t word, bool checkOff) {
    const std::string p(params, static_cast<std::size_t>(paramLength));
    const std::string t(tokens, static_cast<std::size_t>(tokenLength));
    g_fake->created.push_back({p, t, word, checkOff});
    if (g_fake->createResult) return g_fake->createResult;
    const std::string area = p + '\0' + t + '\0';
    const std::string bytes = PadToWords(Le32(0) + Le32(static_cast<std::uint32_t>(area.size())) +
                                         Le32(kTxtStoredDefinition) + Le32(word) + area);
    McsDeleteVar(folder, name);
    return McsStoreVar(folder, name, kTxtFunctionVarType, static_cast<std::uint32_t>(bytes.size()),
                       reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

}  // namespace

void ProgramVarTest::SetUp() {
    TextTest::SetUp();
    ASSERT_EQ(McsInit(), 0);
    g_fake = &fake;
    TxtSetBlockHooks(TxtBlockHooks{Command, Clause, Label});
    TxtSetProgramHooks(
        TxtProgramHooks{InitWorkArea, SortLabels, ResolveGotos, NormalizeParams, CreateProgramVar});
}

void ProgramVarTest::TearDown() {
    g_fake = nullptr;
    TextTest::TearDown();
}

}  // namespace tl::test
