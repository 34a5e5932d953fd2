// MD5 digests against the test suite of RFC 1321.
#include "core/Md5.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case pairs an input text with its expected digest as 32 upper-case hex digits. The same
// table drives the text test and the file test, so each entry checks both paths.
struct Caso {
    const char* texto, *digest;
};

const Caso kRfc1321[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

} // namespace

TEST(FuncoesMd5, TextoSuiteRfc1321)
{
    // fromLatin1 turns each char into one code unit, and the streamed text names the failing input
    // in the output.
    for (const auto& c : kRfc1321)
        EXPECT_EQ(FMd5Texto(QString::fromLatin1(c.texto)), QString::fromLatin1(c.digest)) << c.texto;
}

TEST(FuncoesMd5, ArquivoSuiteRfc1321)
{
    // QTemporaryDir removes the folder and everything in it when it goes out of scope, so the
    // files written below need no cleanup.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int i = 0;
    for (const auto& c : kRfc1321) {
        // Each case gets a file of its own (f0.txt, f1.txt, ...), so no file keeps bytes left by
        // an earlier case.
        const QString caminho = pasta.filePath(QStringLiteral("f%1.txt").arg(i++));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // write(const char*) stops at the terminating zero, so the empty case yields a zero-length
        // file. close flushes the bytes before the file is hashed.
        f.write(c.texto);
        f.close();
        EXPECT_EQ(FMd5Arquivo(caminho), QString::fromLatin1(c.digest)) << c.texto;
    }
    // A file that does not exist is expected to give a null QString, with no exception.
    EXPECT_EQ(FMd5Arquivo(pasta.filePath(QStringLiteral("nao-existe"))), QString());
}

TEST(FuncoesMd5, TextoEmOitoBits)
{
    // Accented letters are digested in their one-byte form.
    EXPECT_EQ(FMd5Texto(QStringLiteral("ção")), FMd5Bytes(QByteArray("\xE7\xE3o")));
}
