// SPDX-License-Identifier: MIT
// The command line's output, byte for byte, for a fixed corpus of 12 000
// batch lines and a list of command lines covering every subcommand. What
// is stored is a short SHA-256 of each output line and of each command's
// exit status, standard output and standard error (tests/golden/): a
// change anywhere shows as the first line that differs, with its input.
// After an intended change of the output, SILENCER_GOLDEN_UPDATE=1 writes
// the new expected file; the difference then belongs in the commit.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/files.hpp"

namespace {

using test_support::Outcome;
using test_support::read_file;
using test_support::run;

const std::string golden_dir = SILENCER_GOLDEN_DIR;

std::string short_hash(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// "batch 17" or "cmd 3" -> hash, as stored.
std::map<std::string, std::string> expected_hashes() {
    std::map<std::string, std::string> m;
    std::istringstream s(read_file(golden_dir + "/expected.txt"));
    for (std::string kind, index, hash; s >> kind >> index >> hash;) m[kind + " " + index] = hash;
    return m;
}

}  // namespace

TEST(GoldenOutput, BatchCorpusAndEveryCommandAreByteIdentical) {
    const std::string corpus = read_file(golden_dir + "/batch_corpus.jsonl");
    const std::vector<std::string> inputs = lines_of(corpus);
    ASSERT_GE(inputs.size(), 10000u) << "the corpus is missing";

    std::vector<std::pair<std::string, std::string>> actual;  // key, hash
    const Outcome batch = run({"batch"}, corpus);
    ASSERT_EQ(batch.code, 0) << batch.err;
    const std::vector<std::string> outputs = lines_of(batch.out);
    ASSERT_EQ(outputs.size(), inputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) actual.push_back({"batch " + std::to_string(i + 1), short_hash(outputs[i])});

    std::vector<std::vector<std::string>> commands;
    for (const std::string& line : lines_of(read_file(golden_dir + "/commands.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> args;
        std::istringstream s(line);
        for (std::string a; std::getline(s, a, '\t');) args.push_back(a);
        commands.push_back(args);
    }
    ASSERT_GT(commands.size(), 30u);
    std::vector<Outcome> outcomes;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        outcomes.push_back(run(commands[i]));
        const Outcome& o = outcomes.back();
        actual.push_back({"cmd " + std::to_string(i + 1),
                          short_hash(std::to_string(o.code) + "\n" + o.out + "\n--\n" + o.err)});
    }

    if (std::getenv("SILENCER_GOLDEN_UPDATE")) {
        std::ofstream f(golden_dir + "/expected.txt", std::ios::binary);
        for (const auto& [key, hash] : actual) f << key << ' ' << hash << '\n';
        ASSERT_TRUE(f.good());
        GTEST_SKIP() << "expected output written anew";
    }

    const std::map<std::string, std::string> expected = expected_hashes();
    ASSERT_EQ(expected.size(), actual.size()) << "corpus or commands changed without new expected output";
    int reported = 0;
    for (std::size_t i = 0; i < actual.size() && reported < 5; ++i) {
        const auto& [key, hash] = actual[i];
        const auto it = expected.find(key);
        if (it != expected.end() && it->second == hash) continue;
        ++reported;
        if (i < outputs.size()) {
            ADD_FAILURE() << key << " differs\n  input:  " << inputs[i] << "\n  output: " << outputs[i].substr(0, 400);
        } else {
            const std::size_t c = i - outputs.size();
            std::string cmd;
            for (const std::string& a : commands[c]) cmd += a + ' ';
            ADD_FAILURE() << key << " differs: " << cmd << "\n  exit " << outcomes[c].code << "\n  out: "
                          << outcomes[c].out.substr(0, 400) << "\n  err: " << outcomes[c].err;
        }
    }
}
