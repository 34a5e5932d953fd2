/*
 * Exercises the option state machine of the register screens. An access level string, from "0" to
 * "3", decides which buttons show while idle and which options Inicia accepts. An accepted option
 * then moves through phases (key, data, display, grid) as the key is accepted, a record is shown,
 * and the user confirms or cancels. After Ok, the machine returns to the phase for the next
 * record, or to the displayed record when the option began from a search. Letters and titles map
 * each option both ways.
 */
#include "core/MaquinaOpcao.h"

#include <gtest/gtest.h>

namespace {
// Starts from a default TBotoesOpcao and sets only the listed members through pointers to member:
// BotoesDe({&B::cancelar}) turns on cancelar alone.
TBotoesOpcao BotoesDe(std::initializer_list<bool TBotoesOpcao::*> ligados)
{
    TBotoesOpcao b;
    for (bool TBotoesOpcao::*m : ligados)
        b.*m = true;
    return b;
}
using B = TBotoesOpcao;
}

// Each level adds to the one below: "1" gives consulta and pesquisa, "2" adds inclusao, alteracao
// and lista, and "3" adds exclusao. The instance after DefineNivel and the static BotoesOciosos
// must agree.
TEST(MaquinaOpcao, NivelDeAcessoDecideAsOpcoesDoOcioso)
{
    const struct {
        const char* nivel;
        TBotoesOpcao botoes;
    } casos[] = {
        {"0", TBotoesOpcao{}},
        {"1", BotoesDe({&B::consulta, &B::pesquisa})},
        {"2", BotoesDe({&B::inclusao, &B::alteracao, &B::consulta, &B::lista, &B::pesquisa})},
        {"3", BotoesDe({&B::inclusao, &B::alteracao, &B::exclusao, &B::consulta, &B::lista, &B::pesquisa})},
    };
    for (const auto& c : casos) {
        TMaquinaOpcao m;
        m.DefineNivel(QString::fromLatin1(c.nivel));
        EXPECT_TRUE(m.Botoes() == c.botoes) << c.nivel;
        EXPECT_TRUE(TMaquinaOpcao::BotoesOciosos(QString::fromLatin1(c.nivel)) == c.botoes) << c.nivel;
    }
}

// Inicia reports acceptance, and a refusal leaves the option at Nenhuma. For example, level "1"
// with Inclusao returns false and Opcao() stays Nenhuma, while Nenhuma itself is accepted even at
// "0".
TEST(MaquinaOpcao, OpcaoRecusadaPeloNivelNaoMudaOEstado)
{
    const struct {
        const char* nivel;
        TOpcao opcao;
        bool aceita;
    } casos[] = {
        {"0", TOpcao::Consulta, false}, {"1", TOpcao::Consulta, true},  {"1", TOpcao::Pesquisa, true},
        {"1", TOpcao::Inclusao, false}, {"1", TOpcao::Lista, false},    {"2", TOpcao::Alteracao, true},
        {"2", TOpcao::Exclusao, false}, {"3", TOpcao::Exclusao, true},  {"0", TOpcao::Nenhuma, true},
    };
    for (const auto& c : casos) {
        TMaquinaOpcao m;
        m.DefineNivel(QString::fromLatin1(c.nivel));
        EXPECT_EQ(m.Inicia(c.opcao), c.aceita) << c.nivel << " " << FLetraOpcao(c.opcao).toStdString();
        EXPECT_EQ(m.Opcao(), c.aceita ? c.opcao : TOpcao::Nenhuma) << c.nivel;
    }
}

TEST(MaquinaOpcao, CadaOpcaoPercorreSuasFases)
{
    // Inclusão: the fields open at once and stay open for the next record.
    TMaquinaOpcao m;
    ASSERT_TRUE(m.Inicia(TOpcao::Inclusao));
    EXPECT_EQ(m.Fase(), TFaseOpcao::Dados);
    EXPECT_TRUE(m.Botoes() == BotoesDe({&B::ok, &B::cancelar}));
    m.Confirmada();
    EXPECT_EQ(m.Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(m.Fase(), TFaseOpcao::Dados);

    // Alteração: the key, then the fields; after Ok the next key.
    ASSERT_TRUE(m.Inicia(TOpcao::Alteracao));
    EXPECT_EQ(m.Fase(), TFaseOpcao::Chave);
    EXPECT_TRUE(m.Botoes() == BotoesDe({&B::ok, &B::cancelar}));
    m.ChaveAceita();
    EXPECT_EQ(m.Fase(), TFaseOpcao::Dados);
    // Grava is true only where fields are edited: in Dados here, false in Exibicao below.
    EXPECT_TRUE(m.Grava());
    m.Confirmada();
    EXPECT_EQ(m.Opcao(), TOpcao::Alteracao);
    EXPECT_EQ(m.Fase(), TFaseOpcao::Chave);

    // Consulta: the key, then the record read-only with its steps.
    ASSERT_TRUE(m.Inicia(TOpcao::Consulta));
    m.ChaveAceita();
    EXPECT_EQ(m.Fase(), TFaseOpcao::Exibicao);
    EXPECT_FALSE(m.Grava());
    EXPECT_TRUE(m.Botoes() == BotoesDe({&B::alteracao, &B::exclusao, &B::anterior, &B::proximo, &B::cancelar}));

    m.Cancela();
    EXPECT_TRUE(m.Ociosa());
    EXPECT_EQ(m.Fase(), TFaseOpcao::Ocioso);
}

TEST(MaquinaOpcao, AlteracaoEExclusaoSobreORegistroExibido)
{
    const struct {
        TOpcao opcao;
        TFaseOpcao fase;
    } casos[] = {{TOpcao::Alteracao, TFaseOpcao::Dados}, {TOpcao::Exclusao, TFaseOpcao::Exibicao}};
    for (const auto& c : casos) {
        TMaquinaOpcao m;
        // A search starts in the grid phase with only Cancelar. ExibeRegistro turns it into
        // Consulta marked DaConsulta, which is why Confirmada later returns to Exibicao instead of
        // asking for a key.
        ASSERT_TRUE(m.Inicia(TOpcao::Pesquisa));
        EXPECT_EQ(m.Fase(), TFaseOpcao::Grade);
        EXPECT_TRUE(m.Botoes() == BotoesDe({&B::cancelar}));
        m.ExibeRegistro();
        EXPECT_EQ(m.Opcao(), TOpcao::Consulta);
        EXPECT_TRUE(m.DaConsulta());
        ASSERT_TRUE(m.Inicia(c.opcao));
        EXPECT_EQ(m.Fase(), c.fase);
        // After Ok the record is shown again, not a new key.
        m.Confirmada();
        EXPECT_EQ(m.Opcao(), TOpcao::Consulta);
        EXPECT_EQ(m.Fase(), TFaseOpcao::Exibicao);
    }
    // Level "2" shows the record without Exclusão and refuses it.
    TMaquinaOpcao m;
    // ExibeRegistro works from idle too, and a refused Exclusao leaves the phase at Exibicao.
    m.DefineNivel(QStringLiteral("2"));
    m.ExibeRegistro();
    EXPECT_FALSE(m.Botoes().exclusao);
    EXPECT_FALSE(m.Inicia(TOpcao::Exclusao));
    EXPECT_EQ(m.Fase(), TFaseOpcao::Exibicao);
}

TEST(MaquinaOpcao, LetrasETitulos)
{
    const struct {
        TOpcao opcao;
        const char* letra;
        const char* titulo;
    } casos[] = {{TOpcao::Nenhuma, "", ""},           {TOpcao::Inclusao, "I", "Inclusão"},
                 {TOpcao::Alteracao, "A", "Alteração"}, {TOpcao::Exclusao, "E", "Exclusão"},
                 {TOpcao::Consulta, "C", "Consulta"},  {TOpcao::Lista, "L", "Lista"},
                 {TOpcao::Pesquisa, "P", "Pesquisa"}};
    for (const auto& c : casos) {
        // TMaquinaOpcao is copy-initialised from a TOpcao. Nenhuma has empty letter and title, and
        // FOpcaoDaLetra of the empty letter gives Nenhuma back.
        TMaquinaOpcao m = c.opcao;
        EXPECT_EQ(m.Letra(), QString::fromLatin1(c.letra));
        EXPECT_EQ(m.Titulo(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(FOpcaoDaLetra(QString::fromLatin1(c.letra)), c.opcao);
    }
}
