// The purchase entry's model without its screen: the controls each state
// opens, the browse set's wrap-around, the header checks and the questions
// of the save and of the finalisation, against the template database.
#include "CadastroTeste.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/Senhas.h"
#include "purchases/dialogs/DadosConhecOCValores.h"
#include "purchases/entry/GradeLoteEntProd.h"
#include "purchases/entry/ModeloEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include <gtest/gtest.h>

namespace {

// Builds a model in a given state: header and item operations, whether the header was saved,
// whether an invoice is loaded, and a browse set of notas entries for supplier 000012 numbered
// from 1 upwards.
TModeloEntProd ModeloEm(TOpcao operacao, TOpcao itens, bool gravado, bool carregada, int notas)
{
    TModeloEntProd m;
    m.Operacao = operacao;
    m.OperacaoItens = itens;
    m.CabecalhoGravado = gravado;
    m.Carregada = carregada;
    for (int i = 0; i < notas; ++i)
        m.Navegacao.append({QStringLiteral("000012"), QString::number(i + 1)});
    return m;
}

} // namespace

TEST(ModeloEntProd, ControlesAbertosPorEstado)
{
    // Makes a button set with just the listed members set to true; the rest keep the defaults of
    // TBotoesEntProd, which the expected sets treat as closed.
    const auto botoes = [](std::initializer_list<bool TBotoesEntProd::*> abertos) {
        TBotoesEntProd b;
        for (auto campo : abertos)
            b.*campo = true;
        return b;
    };
    using B = TBotoesEntProd;
    // Each case pairs a state with the exact buttons Botoes must open and the Status text;
    // Anterior and Proximo open only for a queried, loaded invoice with a non-empty browse set,
    // and while the key is asked only Cancelar is open whatever the browse set holds.
    const struct {
        const char* caso;
        TModeloEntProd modelo;
        TBotoesEntProd esperado;
        QString status;
    } casos[] = {
        {"ocioso", ModeloEm(TOpcao::Nenhuma, TOpcao::Nenhuma, false, false, 0),
         botoes({&B::Inclusao, &B::Consulta, &B::Pesquisa, &B::Configurar, &B::Lista, &B::Sair}), QString()},
        {"inclusão do cabeçalho", ModeloEm(TOpcao::Inclusao, TOpcao::Nenhuma, false, false, 0),
         botoes({&B::Ok, &B::Parcelas, &B::ImportaNfe, &B::Cancelar}), QStringLiteral("Inclusão")},
        {"cabeçalho incluído, itens em inclusão", ModeloEm(TOpcao::Inclusao, TOpcao::Inclusao, true, false, 0),
         botoes({&B::Cancelar, &B::Itens, &B::Finaliza, &B::ExibirItens, &B::VoltarItens}), QStringLiteral("Inclusão")},
        {"itens em consulta", ModeloEm(TOpcao::Inclusao, TOpcao::Consulta, true, false, 0),
         botoes({&B::Cancelar, &B::Finaliza, &B::ExibirItens, &B::VoltarItens}), QStringLiteral("Inclusão")},
        {"consulta pedindo a chave", ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, false, 3),
         botoes({&B::Cancelar}), QStringLiteral("Consulta")},
        {"nota consultada, com navegação", ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, true, 3),
         botoes({&B::Alteracao, &B::Exclusao, &B::Anterior, &B::Proximo, &B::Cancelar}), QStringLiteral("Consulta")},
        {"nota consultada, sem navegação", ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, true, 0),
         botoes({&B::Alteracao, &B::Exclusao, &B::Cancelar}), QStringLiteral("Consulta")},
        {"alteração do cabeçalho", ModeloEm(TOpcao::Alteracao, TOpcao::Nenhuma, false, true, 3),
         botoes({&B::Ok, &B::Parcelas, &B::Cancelar}), QStringLiteral("Alteração")},
        {"alteração, item em alteração", ModeloEm(TOpcao::Alteracao, TOpcao::Alteracao, true, true, 3),
         botoes({&B::Cancelar, &B::Itens, &B::Finaliza, &B::ExibirItens, &B::VoltarItens}), QStringLiteral("Alteração")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.modelo.Botoes(), c.esperado);
        EXPECT_EQ(c.modelo.Status(), c.status);
        // ItensAbertos must agree with the Itens button in every case.
        EXPECT_EQ(c.modelo.ItensAbertos(), c.esperado.Itens);
    }
}

TEST(ModeloEntProd, CamposDoCabecalhoAbertos)
{
    // The key fields open only while a key is being typed (a new header, or a query not yet
    // loaded); the other header fields open in a new header and in an alteration, and both close
    // once the new header is saved.
    const struct {
        const char* caso;
        TModeloEntProd modelo;
        bool chave, outro;
    } casos[] = {
        {"ocioso", ModeloEm(TOpcao::Nenhuma, TOpcao::Nenhuma, false, false, 0), false, false},
        {"inclusão", ModeloEm(TOpcao::Inclusao, TOpcao::Nenhuma, false, false, 0), true, true},
        {"inclusão gravada", ModeloEm(TOpcao::Inclusao, TOpcao::Inclusao, true, false, 0), false, false},
        {"consulta pedindo a chave", ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, false, 0), true, false},
        {"consulta mostrando a nota", ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, true, 0), false, false},
        {"alteração", ModeloEm(TOpcao::Alteracao, TOpcao::Nenhuma, false, true, 0), false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.modelo.CampoCabecalhoAberto(true), c.chave);
        EXPECT_EQ(c.modelo.CampoCabecalhoAberto(false), c.outro);
    }
}

TEST(ModeloEntProd, HoraEmissaoSoNaNFe200Importada)
{
    const struct {
        TOpcao operacao;
        bool carregada;
        int nfeImp;
        const char* versao;
        bool aberta;
    } casos[] = {
        {TOpcao::Consulta, true, 1, "v200", true},  {TOpcao::Alteracao, true, 1, "v200", true},
        {TOpcao::Inclusao, true, 1, "v200", false}, {TOpcao::Consulta, false, 1, "v200", false},
        {TOpcao::Consulta, true, 0, "v200", false}, {TOpcao::Consulta, true, 1, "v310", false},
    };
    // The emission time opens only for a loaded invoice in query or alteration whose import flag
    // is 1 and whose import version is v200; inclusion, an unloaded query, no import or v310 keep
    // it closed.
    for (const auto& c : casos) {
        TModeloEntProd m = ModeloEm(c.operacao, TOpcao::Nenhuma, false, c.carregada, 0);
        m.Cab.NfeImp = c.nfeImp;
        m.Cab.VersaoImp = QString::fromLatin1(c.versao);
        EXPECT_EQ(m.HoraEntrAberta(), c.aberta) << FLetraOpcao(c.operacao).toStdString() << c.carregada << c.nfeImp;
    }
}

TEST(ModeloEntProd, NavegacaoDaVoltaNasPontas)
{
    // PosNavegacao is not set here, so the model starts with no position.
    TModeloEntProd m = ModeloEm(TOpcao::Consulta, TOpcao::Nenhuma, false, true, 3);
    // From no position: forwards starts at the first, backwards at the last.
    const struct {
        int passo, posicao;
        bool bateu;
    } passos[] = {{1, 0, false}, {1, 1, false}, {1, 2, false}, {1, 0, true}, {-1, 2, true}, {-1, 1, false}};
    for (const auto& p : passos) {
        bool bateu = false;
        EXPECT_EQ(m.Navega(p.passo, bateu), p.posicao);
        EXPECT_EQ(bateu, p.bateu);
    }
    // An empty browse set gives -1 and clears a bateu that came in true.
    TModeloEntProd vazio;
    bool bateu = true;
    EXPECT_EQ(vazio.Navega(1, bateu), -1);
    EXPECT_FALSE(bateu);
    // Resetting the position to -1 makes a backward step start at the last entry, 2.
    m.PosNavegacao = -1;
    EXPECT_EQ(m.Navega(-1, bateu), 2);
    EXPECT_FALSE(bateu);
}

TEST(ModeloEntProd, NavegacaoDaPesquisa)
{
    TModeloEntProd m;
    m.PosNavegacao = 4;
    // Each search row gives CODFORNEC and NUMERONF; DefineNavegacao trims both ("000012 " to
    // "000012", " 77" to "77") and resets the position from 4 to -1.
    m.DefineNavegacao({{{QStringLiteral("CODFORNEC"), QStringLiteral("000012 ")}, {QStringLiteral("NUMERONF"), QStringLiteral(" 77")}},
                       {{QStringLiteral("CODFORNEC"), QStringLiteral("000099")}, {QStringLiteral("NUMERONF"), QStringLiteral("5")}}});
    ASSERT_EQ(m.Navegacao.size(), 2);
    EXPECT_EQ(m.Navegacao[0], qMakePair(QStringLiteral("000012"), QStringLiteral("77")));
    EXPECT_EQ(m.Navegacao[1], qMakePair(QStringLiteral("000099"), QStringLiteral("5")));
    EXPECT_EQ(m.PosNavegacao, -1);
}

TEST(ModeloEntProd, TotaisDoCabecalho)
{
    // IPI and ICMS: not negative, not above the invoice total.
    const struct {
        double total, ipi, icm;
        const char* erroIpi;
        const char* erroIcm;
    } casos[] = {
        {100, 0, 0, "", ""},
        {100, 100, 100, "", ""},
        {100, -0.01, 0, "Valor inválido. Não é permitido valor negativo para o campo Total IPI.", ""},
        {100, 5, -3, "", "Valor inválido. Não é permitido valor negativo para o campo Total ICMS."},
        {100, 100.01, 100.01, "Total IPI não pode ser maior que o total NF.",
         "Total ICMS não pode ser maior que o total NF."},
    };
    // Both totals may equal the invoice total (100 of 100 passes) but may not exceed it by a cent
    // or be negative; each check returns an empty text when it passes.
    for (const auto& c : casos) {
        EXPECT_EQ(FConfereTotalIpiEntProd(c.ipi, c.total), QString::fromUtf8(c.erroIpi)) << c.ipi;
        EXPECT_EQ(FConfereTotalIcmsEntProd(c.icm, c.total), QString::fromUtf8(c.erroIcm)) << c.icm;
    }
    // An ICMS over a zero base is noticed; a base, or no ICMS, is not.
    EXPECT_EQ(FAvisoIcmsSemBaseEntProd(1234.5, 0),
              QStringLiteral("Atenção!\rA base do ICMS informada é zero. Não será possível informar 1.234,50 para o valor "
                             "do ICMS.\rFavor conferir os valores da Nota Fiscal."));
    EXPECT_EQ(FAvisoIcmsSemBaseEntProd(18, 100), QString());
    EXPECT_EQ(FAvisoIcmsSemBaseEntProd(0, 0), QString());
}

TEST(ModeloEntProd, NumeroDaNota)
{
    QString numero = QStringLiteral(" 47a1 ");
    // ConfereNumeroNf trims and uppercases the number in place, " 47a1 " becoming "47A1"; a number
    // of spaces only counts as blank.
    EXPECT_TRUE(TModeloEntProd::ConfereNumeroNf(numero).isEmpty());
    EXPECT_EQ(numero, QStringLiteral("47A1"));
    numero = QStringLiteral("   ");
    EXPECT_EQ(TModeloEntProd::ConfereNumeroNf(numero), QStringLiteral("Número da nota fiscal não pode ficar em branco."));
}

TEST(ModeloEntProd, PendenciaDeItemNaFinalizacao)
{
    const struct {
        TOpcao itens;
        bool okAberto;
        const char* codProd;
        bool recusa;
    } casos[] = {{TOpcao::Inclusao, true, "101", true},  {TOpcao::Alteracao, true, "101", true},
                 {TOpcao::Inclusao, true, " ", false},   {TOpcao::Inclusao, false, "101", false},
                 {TOpcao::Consulta, true, "101", false}};
    // Finishing is refused only while items are in inclusion or alteration, their Ok is open and a
    // product code is typed; a code of spaces, a closed Ok or items in query let it through.
    for (const auto& c : casos) {
        const TModeloEntProd m = ModeloEm(TOpcao::Inclusao, c.itens, true, false, 0);
        EXPECT_EQ(!m.ConfereItemPendente(c.okAberto, QString::fromLatin1(c.codProd)).isEmpty(), c.recusa)
            << FLetraOpcao(c.itens).toStdString() << c.okAberto << c.codProd;
    }
}

// Fixture with operations 101 (GERALIVROS 1) and 102 (GERALIVROS 2), supplier 000012 in SP with a
// trailing space in its name, and a fiscal period of March 2025 for company 01.
class ModeloEntProdBase : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '1', '1102/')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('102', 'SEM LIVROS', '9', 'S', 'N', '2', '1102/')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP ', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        Executa(QStringLiteral("update FILIAIS set ABERTOINIFISC = '2025-03-01', ABERTOFIMFISC = '2025-03-31' where "
                               "CODEMPRESA = '01'"));
    }
    TConexao* Con() { return ZeZidivud.get(); }
};

TEST_F(ModeloEntProdBase, DatasDoCabecalho)
{
    const QString fora = QStringLiteral("Atenção! Não será possível lançar esta nota fiscal com esta data, pois a mesma "
                                        "está fora do período de lançamentos do livro fiscal.\rPeríodo de Lançamentos "
                                        "atual: 01/03/2025 a 31/03/2025");
    // The period includes both ends (31/03 passes, 28/02 and 01/04 do not); operation 102 and a
    // blank operation skip the period, and an emission date with no entry date yet gives no error.
    const struct {
        const char* caso;
        TDataEntProd qual;
        QDate emissao, entrada;
        const char* codOper;
        QString erro;
    } casos[] = {
        {"emissão inválida", TDataEntProd::Emissao, QDate(), QDate(2025, 3, 5), "101", QStringLiteral("Data inválida.")},
        {"emissão depois da entrada", TDataEntProd::Emissao, QDate(2025, 3, 6), QDate(2025, 3, 5), "101",
         QStringLiteral("A data de emissão não pode ser maior que a data de entrada.")},
        {"emissão sem entrada", TDataEntProd::Emissao, QDate(2025, 3, 6), QDate(), "101", QString()},
        {"entrada no período", TDataEntProd::Entrada, QDate(2025, 2, 1), QDate(2025, 3, 31), "101", QString()},
        {"entrada depois do período", TDataEntProd::Entrada, QDate(2025, 3, 1), QDate(2025, 4, 1), "101", fora},
        {"entrada antes do período", TDataEntProd::Entrada, QDate(2025, 2, 1), QDate(2025, 2, 28), "101", fora},
        {"operação sem livros", TDataEntProd::Entrada, QDate(2025, 3, 1), QDate(2025, 4, 1), "102", QString()},
        {"sem operação", TDataEntProd::Entrada, QDate(2025, 3, 1), QDate(2025, 4, 1), "", QString()},
        {"entrada inválida", TDataEntProd::Entrada, QDate(2025, 3, 1), QDate(), "101", QStringLiteral("Data inválida.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TModeloEntProd::ConfereData(Con(), QStringLiteral("01"), c.qual, c.emissao, c.entrada,
                                              QString::fromLatin1(c.codOper)),
                  c.erro);
    }
    // A bound not set leaves that side open.
    Executa(QStringLiteral("update FILIAIS set ABERTOFIMFISC = null where CODEMPRESA = '01'"));
    QString ini, fim;
    // With the end bound null, 2030 is not outside while 01/02/2025 still is; ini comes back as
    // dd/MM/yyyy text and fim empty.
    EXPECT_FALSE(TModeloEntProd::ForaPeriodoFiscal(Con(), QStringLiteral("01"), QStringLiteral("101"),
                                                   QDate(2030, 1, 1), ini, fim));
    EXPECT_TRUE(TModeloEntProd::ForaPeriodoFiscal(Con(), QStringLiteral("01"), QStringLiteral("101"),
                                                  QDate(2025, 2, 1), ini, fim));
    EXPECT_EQ(ini, QStringLiteral("01/03/2025"));
    EXPECT_EQ(fim, QString());
}

TEST_F(ModeloEntProdBase, FornecedorPorCodigoOuDocumento)
{
    const struct {
        const char* texto;
        const char* codigo;
        const char* nome;
        const char* erro;
    } casos[] = {
        {"12", "000012", "ATACADO SP", ""},
        {"11.222.333/0001-81", "000012", "ATACADO SP", ""},
        {"  ", "", "", "Fornecedor não pode ficar em branco."},
        {"77", "", "", "Fornecedor não cadastrado."},
        {"99.888.777/0001-66", "", "", "Fornecedor não cadastrado."},
    };
    // A short code is zero-filled ("12" to "000012") and a formatted CNPJ is matched by its digits
    // against CGCCPF; the name comes back without the stored trailing space, and a blank or
    // unknown text fills only Erro.
    for (const auto& c : casos) {
        const TFornecedorEntProd f = TModeloEntProd::LocalizaFornecedor(Con(), QString::fromLatin1(c.texto));
        EXPECT_EQ(f.Codigo, QString::fromLatin1(c.codigo)) << c.texto;
        EXPECT_EQ(f.Nome, QString::fromLatin1(c.nome)) << c.texto;
        EXPECT_EQ(f.Erro, QString::fromUtf8(c.erro)) << c.texto;
    }
}

TEST_F(ModeloEntProdBase, OperacaoDeEntrada)
{
    QString cod = QStringLiteral(" 1");
    QString nop;
    // The unknown code " 1" is refused and cleared; a blank one has its own text; a known code
    // fills nop with the operation's NOP, "1102/".
    EXPECT_EQ(TModeloEntProd::ConfereOperacao(Con(), cod, nop),
              QStringLiteral("Operação não cadastrada!\rVerifique o tipo de operação ou as permissões do usuário."));
    EXPECT_EQ(cod, QString());
    cod = QStringLiteral("  ");
    EXPECT_EQ(TModeloEntProd::ConfereOperacao(Con(), cod, nop),
              QStringLiteral("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as permissões do usuário."));
    cod = QStringLiteral("101");
    EXPECT_TRUE(TModeloEntProd::ConfereOperacao(Con(), cod, nop).isEmpty());
    EXPECT_EQ(nop, QStringLiteral("1102/"));
}

TEST_F(ModeloEntProdBase, CfopDoCabecalhoPeloEstadoNaAlteracao)
{
    Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ESTADO) values ('000013', 'ATACADO MG', 'MG')"));
    // With company 01 in SP, a supplier from SP needs a CFOP starting with 1 and one from MG a
    // CFOP starting with 2 or 3; the check runs in alteration, and the inclusion case passes with
    // a wrong CFOP.
    const struct {
        TOpcao operacao;
        const char* fornec;
        const char* nop;
        const char* erro;
    } casos[] = {
        {TOpcao::Alteracao, "000012", "1102/", ""},
        {TOpcao::Alteracao, "000012", "2102/", "CFOP inválido! \rPara DENTRO do estado deve começar com 1.\r"},
        {TOpcao::Alteracao, "000013", "2102/", ""},
        {TOpcao::Alteracao, "000013", "1102/", "CFOP inválido! \rPara FORA do estado deve começar com 2 OU 3.\r"},
        {TOpcao::Inclusao, "000013", "1102/", ""},
    };
    for (const auto& c : casos) {
        const TModeloEntProd m = ModeloEm(c.operacao, TOpcao::Nenhuma, false, true, 0);
        EXPECT_EQ(m.ConfereCfopEstado(Con(), QStringLiteral("01"), QString::fromLatin1(c.fornec),
                                      QString::fromLatin1(c.nop)),
                  QString::fromUtf8(c.erro))
            << c.fornec << " " << c.nop;
    }
}

TEST_F(ModeloEntProdBase, ParcelasAvulsas)
{
    const struct {
        const char* prazo;
        double total;
        const char* emissao;
        const char* entrada;
        const char* erro;
    } casos[] = {
        {"001", 100, "03/03/2025", "05/03/2025", "Código do prazo informado! \rVocê não pode informar parcelas avulsas."},
        {"", 0, "03/03/2025", "05/03/2025", "É necessário informar o valor total da nota."},
        {"", 100, "", "05/03/2025", "É necessário informar a data de emissão."},
        {"", 100, "03/03/2025", " ", "É necessário informar a data de entrada."},
        {"", 100, "03/03/2025", "05/03/2025", ""},
    };
    // The prazo code is checked first and refuses even with everything else valid; then come a
    // zero total, a blank emission and a blank entry date (spaces count as blank), each with its
    // own text.
    for (const auto& c : casos)
        EXPECT_EQ(TModeloEntProd::ConfereParcelasAvulsas(Con(), QString::fromLatin1(c.prazo), c.total,
                                                         QString::fromLatin1(c.emissao), QString::fromLatin1(c.entrada)),
                  QString::fromUtf8(c.erro))
            << c.prazo << " " << c.total << " " << c.emissao << " " << c.entrada;
}

TEST_F(ModeloEntProdBase, PerguntaDoFinanceiro)
{
    const struct {
        const char* pagarNaFinalizacao;
        TOpcao operacao;
        const char* nivel;
        TRespostaEntProd gravacao, finalizacao;
    } casos[] = {
        {"N", TOpcao::Alteracao, "3", TRespostaEntProd::Pergunta, TRespostaEntProd::Pergunta},
        {"N", TOpcao::Inclusao, "3", TRespostaEntProd::Sim, TRespostaEntProd::Sim},
        {"N", TOpcao::Alteracao, "2", TRespostaEntProd::Sim, TRespostaEntProd::Sim},
        {"S", TOpcao::Alteracao, "3", TRespostaEntProd::Nao, TRespostaEntProd::Pergunta},
        {"S", TOpcao::Inclusao, "2", TRespostaEntProd::Nao, TRespostaEntProd::Sim},
    };
    // With N both answers ask for an alteration at level 3 and say yes for an inclusion or for
    // level 2; with S the save always says no and the finalisation keeps the answers it gives
    // under N.
    for (const auto& c : casos) {
        Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = :P1"), {QString::fromLatin1(c.pagarNaFinalizacao)});
        const TModeloEntProd m = ModeloEm(c.operacao, TOpcao::Nenhuma, false, true, 0);
        EXPECT_EQ(m.FinanceiroNaGravacao(Con(), QString::fromLatin1(c.nivel)), c.gravacao)
            << c.pagarNaFinalizacao << FLetraOpcao(c.operacao).toStdString() << c.nivel;
        EXPECT_EQ(m.FinanceiroNaFinalizacao(QString::fromLatin1(c.nivel)), c.finalizacao)
            << c.pagarNaFinalizacao << FLetraOpcao(c.operacao).toStdString() << c.nivel;
    }
}

TEST_F(ModeloEntProdBase, PoliticaDaDiferencaDeTotais)
{
    TTotaisEntProd totais;
    totais.Encontrou = true;
    totais.Icms.Informado = 18;
    totais.Icms.Calculado = 18.10;
    // Informed 18 against calculated 18.10 differs by 0.10: within a tolerance of 0.5 it is
    // accepted with no text; over 0.02 the policy value 0 to 3 picks accept, alert, password or
    // refuse, each with the text.
    const QString texto = QStringLiteral("Existe uma diferença entre o total do icms informado e o calculado.");
    const struct {
        double tolerancia;
        int politica;
        TPoliticaTotaisEntProd esperada;
        QString texto;
    } casos[] = {
        {0.5, 3, TPoliticaTotaisEntProd::Aceita, QString()},
        {0.02, 0, TPoliticaTotaisEntProd::Aceita, texto},
        {0.02, 1, TPoliticaTotaisEntProd::Alerta, texto},
        {0.02, 2, TPoliticaTotaisEntProd::Senha, texto},
        {0.02, 3, TPoliticaTotaisEntProd::Recusa, texto},
    };
    for (const auto& c : casos) {
        Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = :P1, DIFNFENTRADAPROD = :P2"),
                {c.tolerancia, c.politica});
        const TConferenciaTotaisEntProd r = TModeloEntProd::ConfereTotais(Con(), totais);
        EXPECT_EQ(r.Politica, c.esperada) << c.tolerancia << " " << c.politica;
        EXPECT_EQ(r.Texto, c.texto) << c.tolerancia << " " << c.politica;
    }
    // The release password: an unset one releases nothing.
    Executa(QStringLiteral("update PARACAD set SENHALIB = null"));
    EXPECT_FALSE(TModeloEntProd::SenhaLiberacaoConfere(Con(), QString()));
    // The stored value is FGeraHashSenha's hash of LIBERA; typing LIBERA passes and any other text
    // fails.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("LIBERA"))});
    EXPECT_TRUE(TModeloEntProd::SenhaLiberacaoConfere(Con(), QStringLiteral("LIBERA")));
    EXPECT_FALSE(TModeloEntProd::SenhaLiberacaoConfere(Con(), QStringLiteral("OUTRA")));
}

TEST_F(ModeloEntProdBase, RetornoDoCustoNaExclusaoDoItem)
{
    const struct {
        int modo;
        TRespostaEntProd resposta;
    } casos[] = {{0, TRespostaEntProd::Nao}, {1, TRespostaEntProd::Sim}, {2, TRespostaEntProd::Pergunta}};
    // RETCUSTOANTNF 0, 1 and 2 map to no, yes and ask; the question naming the product is filled
    // in every mode.
    for (const auto& c : casos) {
        Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = :P1"), {c.modo});
        QString pergunta;
        EXPECT_EQ(TModeloEntProd::RetornoCusto(Con(), QStringLiteral("000101"), pergunta), c.resposta) << c.modo;
        EXPECT_EQ(pergunta, QStringLiteral("Você deseja retornar o preço de custo anterior do produto 000101?"));
    }
}

TEST_F(ModeloEntProdBase, SubstituicaoDoItem)
{
    // Product 000101 carries a substitution margin of 35, the margin StItem proposes for a marked
    // item.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, LUCROSUBSTRIB) "
                           "values ('000101', 'OLEO 1L', 'P', 'UN', 'UN', 35)"));
    const struct {
        const char* controle;
        bool marcado;
        double lucro, base;
        bool abertos;
    } casos[] = {{"1", true, 35, 100, true}, {"2", true, 35, 100, false}, {"1", false, 0, 0, false}};
    // Under control 1 a marked item gets margin 35 and base 100 with the fields open; control 2
    // gives the same values with the fields closed; an unmarked item gets zero margin, base and
    // rate.
    for (const auto& c : casos) {
        Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = :P1"), {QString::fromLatin1(c.controle)});
        const TStItemEntProd st = TModeloEntProd::StItem(Con(), QStringLiteral("01"), QStringLiteral("101"), c.marcado);
        EXPECT_DOUBLE_EQ(st.Lucro, c.lucro) << c.controle << c.marcado;
        EXPECT_DOUBLE_EQ(st.Base, c.base) << c.controle << c.marcado;
        EXPECT_EQ(st.Abertos, c.abertos) << c.controle << c.marcado;
        if (!c.marcado)
            EXPECT_DOUBLE_EQ(st.Aliquota, 0);
    }
    // The margin and the rate are checked only under the calculated control.
    const struct {
        const char* controle;
        const char* substrib;
        double lucro, aliquota;
        const char* erro;
        int campo;
    } checagens[] = {
        {"1", "S", 35, 18, "", 0},
        {"1", "S", 1000, 18, "O percentual de lucro da Subst. Tributária deve ser menor que 1000.", 0},
        {"1", "S", 35, 0,
         "O percentual de alíquota da subst. tributária deve ser maior que zero e menor que trinta.", 1},
        {"1", "N", 1000, 0, "", 0},
        {"2", "S", 1000, 0, "", 0},
    };
    // Under control 1 with Substrib S, a margin of 1000 or a rate of 0 is refused; Substrib N, or
    // control 2, lets the same values through.
    for (const auto& c : checagens) {
        Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = :P1"), {QString::fromLatin1(c.controle)});
        TItemEntProd item;
        item.Substrib = QString::fromLatin1(c.substrib);
        item.LucroSubstrib = c.lucro;
        item.AliqInternaSt = c.aliquota;
        // campo starts at -1 and is compared only on an error: 0 points at the margin, 1 at the
        // rate.
        int campo = -1;
        EXPECT_EQ(TModeloEntProd::ConfereStItem(Con(), item, campo), QString::fromUtf8(c.erro))
            << c.controle << c.substrib << c.lucro << " " << c.aliquota;
        if (*c.erro)
            EXPECT_EQ(campo, c.campo);
    }
}

TEST_F(ModeloEntProdBase, CfopDoItemPeloCodigoTributario)
{
    // CST_CFOP is reset so that code 00 maps only to 1102 and code 60 has no row at all.
    Executa(QStringLiteral("delete from CST_CFOP where CODTRIBUT in ('00', '60')"));
    Executa(QStringLiteral("insert into CST_CFOP (CODTRIBUT, CFOP) values ('00', '1102')"));
    TModeloEntProd m = ModeloEm(TOpcao::Inclusao, TOpcao::Inclusao, true, false, 0);
    m.Cab.Nop = QStringLiteral("1403/");
    const struct {
        const char* ct;
        bool digitado;
        const char* cfop;
        const char* erro;
    } casos[] = {
        {"00", true, "1102", ""},
        {"00", true, "1403", "CFOP não cadastrado para este código tributário."},
        {"00", false, "1102", "CFOP do cabeçalho da nota não cadastrado para este código tributário."},
        {"60", false, "", ""},
    };
    // A typed CFOP is checked against the code; when not typed, the header's NOP 1403/ is checked
    // instead of the 1102 passed, so it is refused; code 60, with no rows, raises nothing.
    for (const auto& c : casos)
        EXPECT_EQ(m.ConfereCfopItem(Con(), QString::fromLatin1(c.ct), c.digitado, QString::fromLatin1(c.cfop)),
                  QString::fromUtf8(c.erro))
            << c.ct << c.digitado << c.cfop;
}

TEST(ModeloEntProd, ParcelasDaOrdemSoQuandoFechamComOTotal)
{
    using TParcelas = QList<QPair<QDate, double>>;
    // 500.004 + 499.996 = 1000, so the two close with a total of 1000 but not with 1000.01.
    const TParcelas duas{{QDate(2025, 4, 5), 500.004}, {QDate(2025, 5, 5), 499.996}};
    TParcelas muitas;
    // NumParcelas + 1 parcels of 10, one more than the invoice holds, are refused even though
    // their sum matches.
    for (int i = 0; i <= TEstadoEntProd::NumParcelas; ++i)
        muitas.append({QDate(2025, 4, 5).addMonths(i), 10});
    const struct {
        const char* caso;
        TParcelas parcelas;
        double total;
        bool aceitas;
    } casos[] = {
        {"fecham com o total", duas, 1000, true},
        {"não fecham", duas, 1000.01, false},
        {"nenhuma", {}, 0, false},
        {"mais que as parcelas da nota", muitas, 10.0 * muitas.size(), false},
    };
    for (const auto& c : casos) {
        // The parcels come back as given when accepted, and empty otherwise.
        const TParcelas esperadas = c.aceitas ? c.parcelas : TParcelas();
        EXPECT_EQ(TModeloEntProd::ParcelasDaOrdem(c.parcelas, c.total), esperadas) << c.caso;
    }
}

TEST_F(ModeloEntProdBase, ConferenciaDaOrdemDeCompra)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    Executa(QStringLiteral("insert into COMPRADOR (CODCOMPRADOR, NOME) values ('001', 'JOANA')"));
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'N'"));
    const struct {
        const char* numero;
        const char* fechado;
        const char* empresa;
    } ordens[] = {{"000123", "N", "01"}, {"000125", "S", "01"}, {"000126", "N", "02"}};
    // Three orders from supplier 000012 with one item of product 000202: 000123 open for company
    // 01, 000125 closed, and 000126 whose item belongs to company 02.
    for (const auto& o : ordens) {
        Executa(QStringLiteral("insert into OCCABEC (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, CIFFOB, VLRFRETE, "
                               "FECHADO) values (:P1, '001', '000012', '2025-02-20', 'C', 60, :P2)"),
                {QString::fromLatin1(o.numero), QString::fromLatin1(o.fechado)});
        Executa(QStringLiteral("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, "
                               "QUANTIDADE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS, QUANTENTREGUE) values (:P1, :P2, "
                               "'000202', 'A', '0000', '2025-03-20', 5, 21, 0, 0, 18, 0)"),
                {QString::fromLatin1(o.numero), QString::fromLatin1(o.empresa)});
    }
    const struct {
        const char* caso;
        const char* obrigatorio;
        const char* numeroNf;
        const char* digitado;
        TReacaoOcEntProd reacao;
        const char* texto;
        const char* numeroFinal;
    } casos[] = {
        {"aberta", "N", "4711", "123", TReacaoOcEntProd::Aceita, "", "000123"},
        {"sem nota", "N", " ", "123", TReacaoOcEntProd::FocoNota,
         "Para importar uma ordem de compra é necessário informar o número da nota fiscal.", "123"},
        {"vazia e facultativa", "N", "4711", "", TReacaoOcEntProd::Aceita, "", ""},
        {"vazia e obrigatória", "S", "4711", "", TReacaoOcEntProd::Recusa,
         "Para esta entrada é obrigatório informar o número da Ordem de Compras.", ""},
        {"não cadastrada", "N", "4711", "999", TReacaoOcEntProd::Recusa, "Nº da OC não cadastrado.", "000999"},
        {"fechada", "N", "4711", "125", TReacaoOcEntProd::Recusa, "Esta OC já foi fechada e não pode gerar NF.",
         "000125"},
        {"de outra filial", "N", "4711", "126", TReacaoOcEntProd::Recusa,
         "Esta Ordem de Compras não tem produtos para esta empresa.", "000126"},
    };
    const TModeloEntProd m = ModeloEm(TOpcao::Inclusao, TOpcao::Nenhuma, false, false, 0);
    // The typed number is zero-filled in place ("123" to "000123") whenever it is looked up, even
    // when refused; without an invoice number it stays as typed and the focus goes to the invoice;
    // an empty number passes unless OBRIGATORIOOCENTPROD is S.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(QStringLiteral("update PARAFAT set OBRIGATORIOOCENTPROD = :P1"), {QString::fromLatin1(c.obrigatorio)});
        QString numero = QString::fromLatin1(c.digitado);
        const TConferenciaOcEntProd r =
            m.ConfereOrdemCompra(Con(), QStringLiteral("01"), true, QString::fromLatin1(c.numeroNf), numero);
        EXPECT_EQ(r.Reacao, c.reacao);
        EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(numero, QString::fromLatin1(c.numeroFinal));
    }
    // The field closed: only the conference of an order already on the header.
    Executa(QStringLiteral("update PARAFAT set OBRIGATORIOOCENTPROD = 'S'"));
    // With the field closed (false), an empty number passes even while the order is mandatory.
    QString vazio;
    EXPECT_EQ(m.ConfereOrdemCompra(Con(), QStringLiteral("01"), false, QString(), vazio).Reacao, TReacaoOcEntProd::Aceita);
}

TEST_F(ModeloEntProdBase, ConferenciaDoConhecimentoDeFrete)
{
    // CFOP 1352 must exist for the valid case's Nop, and the plate is made optional, so the plate
    // case tests only a short plate.
    Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE') matching (CFOP)"));
    Executa(QStringLiteral("update PARANF set OBRIGAINFORMARPLACA = 'N'"));
    TFreteEntProd valido;
    valido.PlacaAberta = true;
    valido.Placa = QStringLiteral("ABC1D23");
    valido.NumeroConhec = QStringLiteral("555");
    valido.FreteAberto = true;
    valido.Frete = 100;
    valido.Nop = QStringLiteral("1352");
    valido.AliqIcm = 12;
    valido.BaseIcm = 80.5;
    valido.TotalNfConhec = 3000;
    valido.DataConhec = QStringLiteral("04/03/2025");
    valido.DtEmissao = QStringLiteral("03/03/2025");
    valido.CifFob = QStringLiteral("C");
    // Copies the valid freight and applies one change, so each case differs from it only in the
    // fields its lambda sets.
    auto com = [&valido](auto&& muda) {
        TFreteEntProd f = valido;
        muda(f);
        return f;
    };
    using C = TCampoFreteEntProd;
    const struct {
        const char* caso;
        TFreteEntProd frete;
        C campo;
        const char* erro;
        bool limpa, calculouIcm;
    } casos[] = {
        {"válido", valido, C::Nenhum, "", true, true},
        {"placa curta", com([](TFreteEntProd& f) { f.Placa = QStringLiteral("ABC12"); }), C::Placa,
         "Placa do veículo inválida.", true, false},
        {"sem número", com([](TFreteEntProd& f) { f.NumeroConhec.clear(); f.AliqIcm = 500; }), C::Nenhum, "", true, false},
        {"CFOP em branco", com([](TFreteEntProd& f) { f.Nop.clear(); }), C::Nop,
         "O campo \"CFOP Conhecimento\" não pode ficar em branco.", false, false},
        {"alíquota acima de 100", com([](TFreteEntProd& f) { f.AliqIcm = 101; }), C::AliqIcm,
         "A alíquota de ICMS do conhecimento não pode ser maior que 100%.", true, false},
        {"base acima do frete", com([](TFreteEntProd& f) { f.BaseIcm = 100.01; }), C::BaseIcm,
         "A base de ICMS do conhecimento não pode ser maior que o valor do frete.", false, true},
        {"total abaixo da nota", com([](TFreteEntProd& f) { f.TotalNfConhec = 1999.99; }), C::TotalNfConhec,
         "Valor total das notas do conhecimento não pode ser inferior ao valor total da nota.", false, true},
        {"data antes da emissão", com([](TFreteEntProd& f) { f.DataConhec = QStringLiteral("02/03/2025"); }),
         C::DataConhec, "Data de emissão de conhecimento não pode ser menor que a data de emissão da NF.", true, true},
        {"situação inválida", com([](TFreteEntProd& f) { f.SitAberta = true; f.Sit = QStringLiteral("1"); }), C::SitFrete,
         "Situação tributária inválida.", true, true},
        {"parcelas FOB que não fecham",
         com([](TFreteEntProd& f) {
             f.CifFob = QStringLiteral("F");
             f.PrimeiroVencParcela = QStringLiteral("05/04/2025");
             f.TotalParcelas = 99.99;
         }),
         C::Frete, "Valor do frete diverge do valor das parcelas do frete favor verificar.", false, true},
    };
    // For the valid case the ICMS is 80.5 × 12 / 100 = 9.66 at two decimals; without a
    // conhecimento number even a rate of 500 gives no error and no ICMS; Limpa is compared only
    // when there is an error.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // 2000 is the invoice total the conhecimento's total is compared with, so 1999.99 is
        // refused.
        const TConferenciaFreteEntProd r = TModeloEntProd::ConfereFrete(Con(), c.frete, 2000);
        EXPECT_EQ(r.Campo, c.campo);
        EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro));
        if (*c.erro)
            EXPECT_EQ(r.Limpa, c.limpa);
        EXPECT_EQ(r.CalculouIcm, c.calculouIcm);
        if (r.CalculouIcm)
            EXPECT_DOUBLE_EQ(r.IcmConhec, ArredondaCasas(2, c.frete.BaseIcm * c.frete.AliqIcm / 100));
    }
    // The parcels that close zero nothing; a short date is completed.
    TFreteEntProd f = com([](TFreteEntProd& x) {
        x.CifFob = QStringLiteral("F");
        x.PrimeiroVencParcela = QStringLiteral("05/04/2025");
        x.TotalParcelas = 100;
        x.DataConhec = QStringLiteral("4/3/25");
    });
    // The FOB parcels of 100 equal the freight of 100, so there is no error and the freight is not
    // zeroed; "4/3/25" is completed to 04/03/2025 and CompletouData is set.
    const TConferenciaFreteEntProd r = TModeloEntProd::ConfereFrete(Con(), f, 2000);
    EXPECT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
    EXPECT_FALSE(r.ZeraFrete);
    EXPECT_TRUE(r.CompletouData);
    EXPECT_EQ(FTextoParaData(r.DataConhec), QDate(2025, 3, 4));
}

TEST(ModeloEntProd, CelulasDaGradeDeLotes)
{
    // Item of 10 units on 15/03/2025, validity typed in days.
    const TGradeLoteEntProd grade(2, 10, QDate(2025, 3, 15), true);
    // Builds a five-cell row of lot, quantity, fabrication, validity and manufacturer, the
    // manufacturer left empty.
    const auto linha = [](const char* lote, const char* qtde, const char* fabricacao, const char* validade) {
        return QStringList{QString::fromUtf8(lote), QString::fromUtf8(qtde), QString::fromUtf8(fabricacao),
                           QString::fromUtf8(validade), QString()};
    };
    using C = TGradeLoteEntProd;
    const struct {
        const char* caso;
        QVector<QStringList> linhas;
        int linha, coluna;
        bool aceita;
        const char* texto;
        const char* mensagem;
        bool informacao;
    } casos[] = {
        {"lote vazio", {linha("  ", "", "", "")}, 0, C::ColLote, false, "", "Nº do lote não pode ficar em branco.", false},
        {"lote longo", {linha("123456789012345678901", "", "", "")}, 0, C::ColLote, false, "",
         "Nº do lote não pode conter mais de 20 posições", false},
        {"lote repetido", {linha("L1", "", "", ""), linha(" L1 ", "", "", "")}, 1, C::ColLote, false, "",
         "Nº de lote já cadastrado para esta nota.", false},
        {"lote aceito como digitado", {linha("L1", "", "", ""), linha(" L2", "", "", "")}, 1, C::ColLote, true, " L2",
         "", false},
        {"quantidade zero", {linha("L1", "0,00", "", "")}, 0, C::ColQtde, false, "0,00",
         "Quantidade não pode ficar em branco.", false},
        {"quantidade inválida", {linha("L1", "abc", "", "")}, 0, C::ColQtde, false, "0,00",
         "Valor inválido para quantidade.", false},
        {"acima do item", {linha("L1", "11", "", "")}, 0, C::ColQtde, false, "",
         "Quantidade do lote não pode ser maior que a quantidade do item.", true},
        {"negativa", {linha("L1", "-1", "", "")}, 0, C::ColQtde, false, "0,00",
         "Quantidade do lote tem que ser maior que 0 (zero).", false},
        {"quantidade formatada", {linha("L1", "2,5", "", "")}, 0, C::ColQtde, true, "2,50", "", false},
        {"fabricação digitada", {linha("L1", "2,50", "01032025", "")}, 0, C::ColFabricacao, true, "01/03/2025", "",
         false},
        {"fabricação vazia", {linha("L1", "2,50", " ", "")}, 0, C::ColFabricacao, false, "",
         "Data de fabricação não pode ficar em branco.", false},
        {"fabricação futura", {linha("L1", "2,50", "16032025", "")}, 0, C::ColFabricacao, false, "",
         "Data de fabricação não pode ser maior que a data atual.", false},
        {"validade vazia pede confirmação", {linha("L1", "2,50", "01/03/2025", "")}, 0, C::ColValidade, false,
         "31/12/2999", "", false},
        {"validade em dias", {linha("L1", "2,50", "01/03/2025", "30")}, 0, C::ColValidade, true, "31/03/2025", "",
         false},
        {"validade vencida", {linha("L1", "2,50", "01/03/2025", "10")}, 0, C::ColValidade, false, "",
         "Data de validade não pode ser menor que a data atual ou de fabricação.", false},
        {"validade digitada como data", {linha("L1", "2,50", "01/03/2025", "01/01/2026")}, 0, C::ColValidade, true, "01/01/2026",
         "", false},
    };
    // Worked cases: lots compare trimmed (" L1 " repeats L1) but an accepted lot keeps its spaces;
    // 11 over the item's 10 is an information, not an error; "2,5" becomes "2,50"; 16/03
    // fabrication is after the item date 15/03; a validity of 30 days from 01/03 gives 31/03/2025,
    // 10 days gives 11/03, before 15/03; an empty validity proposes 31/12/2999, unaccepted and
    // with no message.
    for (const auto& c : casos) {
        const TCelulaLoteEntProd r = grade.ConfereCelula(c.linhas, c.linha, c.coluna);
        EXPECT_EQ(r.Aceita, c.aceita) << c.caso;
        EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto)) << c.caso;
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(r.Informacao, c.informacao) << c.caso;
    }
}

TEST(ModeloEntProd, GradeDeLotesViraOsLotesDoItem)
{
    const TGradeLoteEntProd grade(2, 10, QDate(2025, 3, 15), false);
    const QStringList completa{QStringLiteral("L1"), QStringLiteral("6,00"), QStringLiteral("01/03/2025"),
                               QStringLiteral("31/12/2999"), QStringLiteral("00007 - LABORATORIO")};
    const QStringList aberta{QStringLiteral("L2"), QStringLiteral("4,00"), QStringLiteral("02/03/2025"), QString(),
                             QStringLiteral("-")};
    // A new row only while the last is complete and the item is not reached.
    EXPECT_TRUE(grade.PedeNovaLinha({completa}));
    EXPECT_FALSE(grade.PedeNovaLinha({completa, aberta}));
    // With 6 of the item's 10 and the last row complete, a new row is asked; adding the open row
    // of 4 reaches 10, so no new row is asked, and Completa and FechaComItem turn true although
    // that row's validity is empty.
    EXPECT_FALSE(grade.Completa({completa}));
    EXPECT_TRUE(grade.Completa({completa, aberta}));
    EXPECT_FALSE(grade.FechaComItem({completa}));
    EXPECT_TRUE(grade.FechaComItem({completa, aberta}));

    using F = TGradeLoteEntProd::TFabricante;
    // A "code - name" manufacturer is Informado; "-" is Falta when a manufacturer is required and
    // Vazio when not; a row with no lot and 0,00 is Vazio even when required.
    EXPECT_EQ(TGradeLoteEntProd::FabricanteDaLinha(completa, true), F::Informado);
    EXPECT_EQ(TGradeLoteEntProd::FabricanteDaLinha(aberta, true), F::Falta);
    EXPECT_EQ(TGradeLoteEntProd::FabricanteDaLinha(aberta, false), F::Vazio);
    EXPECT_EQ(TGradeLoteEntProd::FabricanteDaLinha({QString(), QStringLiteral("0,00"), QString(), QString(), QString()},
                                                   true),
              F::Vazio);

    // Entry unit of 2 stock units; L1 was saved and sales took 3 from it.
    TLotesEntProd::TConversao conversao;
    conversao.Fator = 2;
    TLoteEntrada salvo;
    salvo.CodLote = QStringLiteral("L1");
    salvo.QtdeBaixada = 3;
    // Quantities are multiplied by the factor (6 × 2 = 12, 4 × 2 = 8), the manufacturer keeps the
    // code before " - ", and QtdeBaixada comes from the saved lot with the same code, 0 for a new
    // lot; an empty validity gives an invalid date.
    const QList<TLoteEntrada> lotes = TGradeLoteEntProd::Lotes({completa, aberta}, conversao, {salvo});
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].Quantidade, 12);
    EXPECT_EQ(lotes[0].Fabricante, QStringLiteral("00007"));
    EXPECT_EQ(lotes[0].DtFabricacao, QDate(2025, 3, 1));
    EXPECT_EQ(lotes[0].DtValidade, QDate(2999, 12, 31));
    EXPECT_EQ(lotes[0].QtdeBaixada, 3);
    EXPECT_EQ(lotes[1].Quantidade, 8);
    EXPECT_EQ(lotes[1].QtdeBaixada, 0);
    EXPECT_FALSE(lotes[1].DtValidade.isValid());
    // A lot counts as moved when sales took from it, as the 3 taken from L1.
    EXPECT_TRUE(TGradeLoteEntProd::LoteMovimentado(lotes, QStringLiteral("L1")));
    EXPECT_FALSE(TGradeLoteEntProd::LoteMovimentado(lotes, QStringLiteral("L2")));
    // 12 + 8 = 20 closes with an item of 20 and not with 19.99.
    EXPECT_TRUE(TGradeLoteEntProd::LotesFechamComItem(lotes, 20));
    EXPECT_FALSE(TGradeLoteEntProd::LotesFechamComItem(lotes, 19.99));
}

TEST(ModeloEntProd, FornecedorEPrazoDaOrdemNoCabecalho)
{
    const struct {
        const char *tela, *ordem;
        bool fornecedorDifere;
    } casos[] = {
        {"", "000012", false},     // nothing typed: the order's is taken silently
        {"12", "000012", false},   // the same code, zero-filled
        {"000012", "000012", false},
        {"13", "000012", true},    // another supplier
        {"7", "", false},          // the order has none
    };
    for (const auto& c : casos)
        EXPECT_EQ(TModeloEntProd::FornecedorDifereDaOrdem(QString::fromLatin1(c.tela), QString::fromLatin1(c.ordem)),
                  c.fornecedorDifere)
            << c.tela << " x " << c.ordem;
    const struct {
        const char *tela, *ordem;
        bool difere;
    } prazos[] = {{"", "030", false}, {"30", "030", false}, {" 030 ", "030", false}, {"28", "030", true}, {"28", "", false}};
    for (const auto& c : prazos)
        EXPECT_EQ(TModeloEntProd::PrazoDifereDaOrdem(QString::fromLatin1(c.tela), QString::fromLatin1(c.ordem)), c.difere)
            << c.tela << " x " << c.ordem;
}

TEST(ModeloEntProd, PropostaDoConhecimentoDaOrdem)
{
    TOrdemCompraEntProd::TCabecalho ordem;
    ordem.CodTranspt = QStringLiteral("0003");
    ordem.CifFob = QStringLiteral("F");
    ordem.VlrFrete = 45;
    ordem.Encargos = 2;
    ordem.DescontoVlr = 7.5;
    // 11 becomes IcmSubstit; the account mask "1.1.01_" loses its dots and underscore, giving
    // "1101"; the other fields are copied from the order.
    const TDadosConhecOC p = TModeloEntProd::PropostaConhecimento(ordem, 11, QStringLiteral("1.1.01_"));
    EXPECT_EQ(p.CodTranspt, QStringLiteral("0003"));
    EXPECT_EQ(p.CifFob, QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(p.FreteConhec, 45);
    EXPECT_DOUBLE_EQ(p.Encargos, 2);
    EXPECT_DOUBLE_EQ(p.Desconto, 7.5);
    EXPECT_DOUBLE_EQ(p.IcmSubstit, 11);
    EXPECT_EQ(p.ContaCxa, QStringLiteral("1101"));
}
