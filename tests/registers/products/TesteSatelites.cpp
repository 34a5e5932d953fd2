// The product satellite registers (manufacturers, locations, segments,
// fiscal classifications, tax messages) driven by keys and clicks, with the
// rows they write.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/CadastroPadrao.h"
#include "registers/products/satellites/CdLocProd.h"
#include "registers/products/satellites/CdSegm.h"
#include "registers/products/satellites/FCdClasFi.h"
#include "registers/products/satellites/FCdFabri.h"
#include "registers/products/satellites/FCdMenTb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace {

// One helper over the common register base drives every satellite register.
struct TelaSatelites : TTelaTeste<TCadastroPadrao> {
};

// Records what a listing writes. The header is title|headers joined by "#"|width, and each row is
// its "column:text" pieces joined by "|". A row closes on the call with fimLinha set.
class TEscritorTesteSatelites : public TEscritorLista
{
public:
    QString cabecalho;
    QStringList linhas;
    void Inicia(const QString& titulo, const QStringList& cabecalhos, int largura) override
    {
        cabecalho = titulo + QLatin1Char('|') + cabecalhos.join(QLatin1Char('#')) + QLatin1Char('|')
            + QString::number(largura);
    }
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        m_linha << QStringLiteral("%1:%2").arg(coluna).arg(texto);
        if (fimLinha) {
            linhas << m_linha.join(QLatin1Char('|'));
            m_linha.clear();
        }
    }
    void Finaliza() override {}

private:
    QStringList m_linha;
};

} // namespace

class CadastroSatelites : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        // Integration is on, so each write also adds an MVINTEG row, which Integracao reads back.
        LoginContext().UsarInteg = true;
        NivelDeAcesso(QStringLiteral("3"));
    }
    // The rows of a query, each row's columns joined by "/", rows by ";".
    QString Linhas(const QString& sql)
    {
        return Valor(QStringLiteral("select list(L, ';') from (%1)").arg(sql)).toString();
    }
    QString Integracao()
    {
        // One "table:key:action:alias" entry per integration row, with action I, A or E for
        // inclusion, alteration or exclusion.
        return Linhas(QStringLiteral("select TABELA || ':' || CHAVE || ':' || ACAO || ':' || ALIAS as L from MVINTEG"));
    }
    template <class T>
    void Abre(TelaSatelites& t)
    {
        t.f = new T;
        t.f->show();
        t.f->activateWindow();
    }
};

// F2 proposes code 00001 and keeps it disabled. The typed CNPJ digits are shown with their mask,
// and the description is stored in upper case. After the inclusion, the next proposal is 00002.
TEST_F(CadastroSatelites, FabricantesCnpjCodigoGeradoEBuscaPorCnpj)
{
    TGravadorMensagens mensagens;
    TelaSatelites t;
    Abre<TFCdFabri>(t);
    const auto fabricantes = [this] {
        return Linhas(QStringLiteral("select CODFABRIC || '/' || DESCRICAO || '/' || coalesce(CGCCPF, '') as L "
                                     "from CADFABR order by CODFABRIC"));
    };

    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodFabric")->text(), QStringLiteral("00001"));
    EXPECT_FALSE(t.Campo("CodFabric")->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
    t.Digita(QStringLiteral("11222333000181"));
    EXPECT_EQ(t.Campo("CGCCPF")->text(), QStringLiteral("11.222.333/0001-81"));
    t.Enter();
    t.Digita(QStringLiteral("acme"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(fabricantes(), QStringLiteral("00001/ACME/11.222.333/0001-81"));
    EXPECT_EQ(Integracao(), QStringLiteral("CADFABR:00001:I:RODUDURIV"));

    // The next inclusion: the same CNPJ, a short one, wrong check digits.
    EXPECT_EQ(t.Campo("CodFabric")->text(), QStringLiteral("00002"));
    struct Cnpj {
        const char* digitos;
        bool comOk; // leaves the field by clicking Ok instead of Enter
        const char* mensagem;
        const char* titulo;
    };
    // A duplicate or a short CNPJ is a notice titled "Aviso"; wrong check digits are "Atenção".
    // Leaving by Enter or by Ok gives the same message and sends focus back to CGCCPF.
    const Cnpj casos[] = {
        {"11222333000181", false, "CNPJ já cadastrado !", "Aviso"},
        {"1122233300018", false, "CNPJ incompleto !", "Aviso"},
        {"11222333000182", false, "CNPJ Inválido!", "Atenção"},
        {"11222333000182", true, "CNPJ Inválido!", "Atenção"},
    };
    for (const Cnpj& c : casos) {
        SCOPED_TRACE(c.digitos);
        mensagens.registros.clear();
        t.Preenche("CGCCPF", QString::fromLatin1(c.digitos));
        // The description is filled so that the CNPJ is the only thing that can fail.
        t.Campo("Descricao")->setText(QStringLiteral("OUTRO"));
        if (c.comOk)
            t.Clica("BtOk");
        else
            t.Enter();
        ASSERT_EQ(mensagens.registros.size(), 1);
        EXPECT_EQ(mensagens.registros.at(0).texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(mensagens.registros.at(0).titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
    }
    EXPECT_EQ(fabricantes(), QStringLiteral("00001/ACME/11.222.333/0001-81"));
    t.Clica("BtCancelar");

    // Alteração asked for by CNPJ (F5).
    mensagens.registros.clear();
    // F3 enters alteration and F5 switches the lookup to the CNPJ. The record found by its CNPJ is
    // opened with only the description editable.
    t.Tecla(Qt::Key_F3);
    t.Tecla(Qt::Key_F5);
    QTest::mouseClick(t.Campo("CGCCPF"), Qt::LeftButton);
    t.Preenche("CGCCPF", QStringLiteral("11222333000181"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodFabric")->text(), QStringLiteral("00001"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("ACME"));
    EXPECT_TRUE(t.Campo("Descricao")->isEnabled());
    EXPECT_FALSE(t.Campo("CodFabric")->isEnabled());
    t.Campo("Descricao")->setFocus();
    t.Substitui(QStringLiteral("ACME LTDA"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(fabricantes(), QStringLiteral("00001/ACME LTDA/11.222.333/0001-81"));
    EXPECT_TRUE(t.Bt("BtProximo")->isVisible());
    EXPECT_FALSE(t.Campo("Descricao")->isEnabled());
    EXPECT_EQ(Integracao(), QStringLiteral("CADFABR:00001:I:RODUDURIV;CADFABR:00001:A:RODUDURIV"));
    t.f->close();
}

TEST_F(CadastroSatelites, FabricantesPesquisaPorPrefixoMaiusculo)
{
    // :P1 and :P2 are bound in order to the code and the name.
    for (const auto& [codigo, nome] : {std::pair{"00001", "BOSCH"}, {"00002", "ACDELCO"}, {"00003", "ACME"}})
        Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values (:P1, :P2)"),
                {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
    TGravadorMensagens mensagens;
    TelaSatelites t;
    Abre<TFCdFabri>(t);
    t.Tecla(Qt::Key_F8);
    t.Digita(QStringLiteral("acm"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodFabric")->text(), QStringLiteral("00003"));
    t.Clica("BtVoltar");
    t.Tecla(Qt::Key_F8);
    t.Digita(QStringLiteral("ax"));
    t.Enter();
    // ACDELCO is the first name in alphabetical order, even though BOSCH has the lower code.
    EXPECT_EQ(t.Campo("CodFabric")->text(), QStringLiteral("00002")) << "no name begins AX: the first row";
    t.f->close();
}

namespace {
// cria builds the register and may first seed rows. passos drives it. mensagens lists every
// message text in order. consulta and linhas are the register's rows afterwards.
struct CasoSatelite {
    const char* nome;
    std::function<TCadastroPadrao*()> cria;
    std::function<void(TelaSatelites&)> passos;
    QStringList mensagens;
    const char* consulta; // rows of the register afterwards
    const char* linhas;
};
}

TEST_F(CadastroSatelites, LocalizacoesSegmentosClassificacoesEMensagens)
{
    const QString naoCadastrado = QStringLiteral("Código não cadastrado!");
    const char* locais = "select CODLOCAL || '=' || DESCRICAO as L from LOCPROD order by CODLOCAL";
    const char* segmentos =
        "select CODSEGMENTO || '=' || DESCRICAO || '/' || coalesce(RETEMPISCOFINS, '') as L from CADSEGM order by 1";
    const char* classes = "select CODCLASFIS || '=' || CODNBM || '/' || ALIQIPI || '/' || CODIGONCM || '/' || "
                          "PISCONFRETIDO as L from CLASFISC order by 1";
    const char* mensagensTb = "select CODMENSAGEM || '=' || DESCRICAO as L from TABMENS order by 1";
    // Location codes get no proposal: digits are padded to eight and letters raised to upper case.
    // After Ok the screen is ready for the next code, and typing "12" again is refused as a
    // duplicate before Cancel.
    const CasoSatelite casos[] = {
        {"localizacao: numeros completados, letras em maiusculas, sem proposta",
         [] { return new TCdLocProd; },
         [](TelaSatelites& t) {
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodLocal")->text(), QString());
             t.Preenche(QStringLiteral("12"));
             EXPECT_EQ(t.Campo("CodLocal")->text(), QStringLiteral("00000012"));
             t.Preenche(QStringLiteral("prateleira"));
             t.Clica("BtOk");
             t.Preenche(QStringLiteral("a-01"));
             EXPECT_EQ(t.Campo("CodLocal")->text(), QStringLiteral("A-01"));
             t.Digita(QStringLiteral("corredor"));
             t.Clica("BtOk");
             t.Preenche(QStringLiteral("12"));
             t.Clica("BtCancelar");
         },
         {QStringLiteral("Código já cadastrado!")},
         locais, "00000012=PRATELEIRA;A-01=CORREDOR"},
        {"localizacao: exclusao pergunta com titulo Confirmação",
         [this] {
             Executa(QStringLiteral("insert into LOCPROD values ('A-01', 'CORREDOR')"));
             return new TCdLocProd;
         },
         [](TelaSatelites& t) {
             t.Tecla(Qt::Key_F4);
             t.Preenche(QStringLiteral("a-01"));
         },
         {QStringLiteral("Confirma exclusão?")}, locais, ""},
        {"segmento: proposta 001, caixa desmarcada grava N",
         [] { return new TCdSegm; },
         [](TelaSatelites& t) {
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("001"));
             t.Enter();
             t.Digita(QStringLiteral("varejo"));
             t.Clica("BtOk");
             EXPECT_EQ(t.Campo("CodSegmento")->text(), QStringLiteral("002"));
             t.Enter();
             t.Digita(QStringLiteral("atacado"));
             t.f->findChild<QCheckBox*>(QStringLiteral("chkRetemPisConfins"))->click();
             t.Clica("BtOk");
         },
         {}, segmentos, "001=VAREJO/N;002=ATACADO/S"},
        {"classificacao: codigos, NBM repetido, IPI negativo, NCM em branco",
         [] { return new TFCdClasFi; },
         [](TelaSatelites& t) {
             t.Tecla(Qt::Key_F2);
             t.Preenche(QStringLiteral("7"));
             EXPECT_EQ(t.Campo("CodClasFis")->text(), QStringLiteral("007"));
             t.Preenche(QStringLiteral("8471"));
             t.Preenche(QStringLiteral("5"));
             t.Digita(QStringLiteral("84713012"));
             t.Clica("BtOk");
             t.Preenche(QStringLiteral("a1"));
             EXPECT_EQ(t.Campo("CodClasFis")->text(), QStringLiteral("A1"));
             t.Preenche(QStringLiteral("8471")); // the NBM of 007
             t.Preenche(QStringLiteral("2710"));
             t.Substitui(QStringLiteral("-1"));
             t.Enter();
             EXPECT_EQ(t.Campo("AliqIPI")->text(), QStringLiteral("0"));
             t.Clica("BtOk"); // NCM blank
             t.Escolhe("PisConf2");
             t.Campo("CodigoNCM")->setFocus();
             t.Digita(QStringLiteral("27101259"));
             t.Clica("BtOk");
         },
         {QStringLiteral("Código NBM já cadastrado!"), QStringLiteral("Alíquota de IPI não pode ser negativa!"),
          QStringLiteral("Código NCM não pode ficar em branco.")},
         classes, "007=8471/5/84713012/1;A1=2710/0/27101259/2"},
        {"mensagens: vazio, proposta e codigo invalido",
         [] { return new TFCdMenTb; },
         [](TelaSatelites& t) {
             t.Tecla(Qt::Key_F3);
             t.Tecla(Qt::Key_F4);
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodMensagem")->text(), QStringLiteral("001"));
             t.Substitui(QStringLiteral("ab"));
             t.Enter();
             t.Preenche(QStringLiteral("5"));
             EXPECT_EQ(t.Campo("CodMensagem")->text(), QStringLiteral("005"));
             t.Digita(QStringLiteral("icms diferido"));
             t.Clica("BtOk");
             t.Substitui(QStringLiteral("41"));
             t.Enter();
             t.Digita(QStringLiteral("isento"));
             t.Clica("BtOk");
             EXPECT_EQ(t.Campo("CodMensagem")->text(), QStringLiteral("042"));
         },
         {QStringLiteral("Não existe nenhuma Mensagem Tributadas cadastradas!"),
          QStringLiteral("Não existe nenhuma Mensagem Tributaria cadastrada!"), QStringLiteral("Código inválido!")},
         mensagensTb, "005=ICMS DIFERIDO;041=ISENTO"},
    };
    for (const CasoSatelite& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every table a case writes is emptied first, so the messages, rows and MVINTEG checks of
        // one case do not see another's.
        for (const char* tabela : {"MVINTEG", "LOCPROD", "CADSEGM", "CLASFISC", "TABMENS"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        TGravadorMensagens mensagens;
        mensagens.respostas = {true};
        TelaSatelites t;
        t.f = c.cria();
        t.f->show();
        t.f->activateWindow();
        c.passos(t);
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Linhas(QString::fromLatin1(c.consulta)), QString::fromUtf8(c.linhas));
        // Only the exclusion case checks the confirmation title and the exclusion's integration
        // row.
        if (QString::fromLatin1(c.nome).contains(QLatin1String("Confirmação"))) {
            ASSERT_FALSE(mensagens.registros.isEmpty());
            EXPECT_EQ(mensagens.registros.at(0).titulo, QStringLiteral("Confirmação"));
            EXPECT_EQ(Integracao(), QStringLiteral("LOCPROD:A-01:E:RODUDURIV"));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The listings are generated without showing the window. A null RETEMPISCOFINS prints "Não" and
// 'S' prints "Sim". The IPI rate prints with two decimals and a comma.
TEST_F(CadastroSatelites, Listagens)
{
    Executa(QStringLiteral("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'VAREJO')"));
    Executa(QStringLiteral("insert into CADSEGM values ('002', 'ATACADO', 'S')"));
    Executa(QStringLiteral("insert into CLASFISC values ('001', '8471', 12, '84713012', '1')"));
    Executa(QStringLiteral("insert into LOCPROD values ('A-01', 'CORREDOR')"));
    struct Lista {
        std::function<TCadastroPadrao*()> cria;
        const char* cabecalho;
        const char* linhas;
    };
    const Lista casos[] = {
        {[] { return new TCdSegm; }, "Relatorio Segmento de Mercado|Codigo,000;Descricao,010;Retem Pis/Confins,060|77",
         "0:001|10:VAREJO|60:Não;0:002|10:ATACADO|60:Sim"},
        {[] { return new TFCdClasFi; }, "  Classificações Fiscais|Codigo,000;Codigo NBM,009;Aliq. IPI,031|77",
         "0:001|9:8471|31:12,00"},
        {[] { return new TCdLocProd; }, "Relatorio Localizacao de Produtos|Codigo,001;Descricao,045|82",
         "0:A-01|45:CORREDOR"},
    };
    for (const Lista& c : casos) {
        SCOPED_TRACE(c.cabecalho);
        TCadastroPadrao* f = c.cria();
        TEscritorTesteSatelites e;
        f->PGeraImpressao(e);
        EXPECT_EQ(e.cabecalho, QString::fromUtf8(c.cabecalho));
        EXPECT_EQ(e.linhas.join(QLatin1Char(';')), QString::fromUtf8(c.linhas));
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
