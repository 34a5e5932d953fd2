// Card and agreement administrators driven as a user drives the register:
// the contract fee and anticipation limits, the three due-date ways, the
// type and debit card, the branch's accounting accounts written and deleted
// with the administrator, the integration rows and the agreement report.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "finance/CdAdmCC.h"
#include "finance/CliConveniado.h"
#include "printing/TelaImp.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
using TelaCdAdmCC = TTelaTeste<TFCdAdmCC>;
}

// Every test opens the administrator register at access level 3 for company 01, with no accounts
// per branch. The data holds customer 50, term 030, a credit-nature analytic account 301 and a
// debit-nature analytic account 102.
class CdAdmCC : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // Company 01 is the one whose accounting accounts show up with the "01:" prefix in
        // COMPCARTCON.
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().ContasPorFilial = false;
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000050', 'REDE CARTOES SA')"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')"));
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, "
                               "NATLANCAMENTOS) values (301, '01', '3.1', 'RECEITA CARTAO', 'A', 'C')"));
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, "
                               "NATLANCAMENTOS) values (102, '01', '1.2', 'CARTOES A RECEBER', 'A', 'D')"));
    }
    void Abre(TelaCdAdmCC& t)
    {
        t.f = new TFCdAdmCC;
        t.f->show();
        // The window is activated so that the simulated keys and clicks reach the form.
        t.f->activateWindow();
    }
    void Fecha(TelaCdAdmCC& t)
    {
        t.f->close();
        // Flushes the deferred deletions queued up to this point, so any object scheduled with
        // deleteLater during the close is destroyed before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A new administrator with what every one needs: type, name, customer.
    static void Novo(TelaCdAdmCC& t, const QString& nome)
    {
        // F2 starts a new record, and Enter passes the code, which LimitesEVencimentos then finds
        // numbered 0001. The click picks the card type (TIPO 1), and customer 50 is shown and
        // stored as 00000050.
        t.Tecla(Qt::Key_F2);
        t.Enter();
        QTest::mouseClick(t.f->AdmCartao, Qt::LeftButton);
        t.Preenche("Nome", nome);
        t.Preenche("CodCliente", QStringLiteral("50"));
        t.Enter();
    }
    QString Linha(const QString& codigo)
    {
        // Builds one slash-separated text from the record. The casts fix the decimals, so 99,99
        // reads 99.99, and coalesce turns a null term into nothing and null compensation days into
        // 0. For example: "1/REDE/99.99/0.2000/0//2/N/00000050".
        return Valor(QStringLiteral("select TIPO || '/' || NOME || '/' || cast(PERCDESC as numeric(6,2)) || '/' || "
                                    "cast(TAXAMENSALANTECIP as numeric(8,4)) || '/' || DIAVENCIMENTO || '/' || "
                                    "coalesce(CODPRAZO, '') || '/' || coalesce(DIASCOMPENSACAO, 0) || '/' || "
                                    "CARTAODEBITO || '/' || CODCLIENTE from CARTCON where CODIGO = :P1"),
                     {codigo})
            .toString();
    }
};

TEST_F(CdAdmCC, LimitesEVencimentos)
{
    TGravadorMensagens mensagens;
    TelaCdAdmCC t;
    Abre(t);
    Novo(t, QStringLiteral("REDE"));
    EXPECT_EQ(t.Campo("Codigo")->text(), QStringLiteral("0001"));
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("REDE CARTOES SA"));
    // 100 is refused because the contract percentage must be below 100. The second Ok, with 99,99
    // written with a comma decimal, adds no message, so the record is saved.
    t.Preenche("PercContrato", QStringLiteral("100"));
    t.Preenche("DiasComp", QStringLiteral("2"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Percentual de contrato deve ser menor que 100%!")});
    t.Preenche("PercContrato", QStringLiteral("99,99"));
    t.Preenche("TaxaMensalAntecip", QStringLiteral("20"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join('|').toStdString();
    // The monthly rate typed as 20 is stored as 0.2000. The due day stays 0 and there is no term,
    // so the two compensation days are the one due-date way that was given.
    EXPECT_EQ(Linha(QStringLiteral("0001")), QStringLiteral("1/REDE/99.99/0.2000/0//2/N/00000050"));

    // None of the three due-date ways.
    mensagens.registros.clear();
    Novo(t, QStringLiteral("SEM VENCIMENTO"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("É necessário informar dia de vencimento ou prazo ou dias de compensação.")});
    // A term typed, then a due day of 31: the term is emptied and closed.
    t.Preenche("CodPrazo", QStringLiteral("30"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("030"));
    EXPECT_FALSE(t.Campo("DiasComp")->isEnabled());
    // A day past 31 is refused and becomes 0.
    mensagens.registros.clear();
    // 45 is refused under the title "Atenção". The field becomes 0, the focus stays on it, and the
    // term already typed is left untouched.
    t.Preenche("DiaVencimento", QStringLiteral("45"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Dia inválido! Favor informar um número entre \"0\"  \"31\".")});
    EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(t.Campo("DiaVencimento")->text().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DiaVencimento"));
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("030"));
    // A due day of 31 clears the term and disables it, and the focus moves on to Telefone.
    t.Preenche("DiaVencimento", QStringLiteral("31"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QString());
    EXPECT_FALSE(t.Campo("CodPrazo")->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Telefone"));
    // An agreement is never a debit card.
    QTest::keyClick(t.f->CartaoDebito, Qt::Key_Space);
    EXPECT_TRUE(t.f->CartaoDebito->isChecked());
    QTest::mouseClick(t.f->Convenio, Qt::LeftButton);
    EXPECT_FALSE(t.f->CartaoDebito->isChecked());
    EXPECT_FALSE(t.f->CartaoDebito->isEnabled());
    // 20,01 is just over the 20% ceiling and is refused. The row saved by the next Ok holds rate
    // 0.0000, type 2 and due day 31, so the refused rate is not kept.
    t.Preenche("TaxaMensalAntecip", QStringLiteral("20,01"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Taxa mensal de juros para antecipação não pode ser superior a 20%."));
    t.Clica("BtOk");
    EXPECT_EQ(Linha(QStringLiteral("0002")), QStringLiteral("2/SEM VENCIMENTO/0.00/0.0000/31//0/N/00000050"));
    Fecha(t);
}

TEST_F(CdAdmCC, ContasContabeisDaFilialNaMesmaTransacao)
{
    LoginContext().UsarInteg = true;
    // A branch-02 row for administrator 0001 exists before the record is saved. The later checks
    // prove it is never touched when company 01's accounts are written, emptied or deleted.
    Executa(QStringLiteral("insert into COMPCARTCON values ('02', '0001', 999, 998)"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaCdAdmCC t;
    Abre(t);
    Novo(t, QStringLiteral("REDE"));
    t.Preenche("DiasComp", QStringLiteral("30"));
    // Account 102 has debit nature, so on the credit side it is reported as not registered.
    t.Preenche("ContaReduCre", QStringLiteral("102")); // a debit account on the credit side
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Conta não cadastrada!")});
    t.Preenche("ContaReduCre", QStringLiteral("301"));
    t.Preenche("ContaReduDeb", QStringLiteral("102"));
    t.Clica("BtOk");
    // Only the earlier refusal was recorded, so saving with 301 as credit and 102 as debit raised
    // no message.
    EXPECT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join('|').toStdString();
    const auto contas = [this] {
        // Lists COMPCARTCON as company:credit:debit, in company order, with missing accounts shown
        // as 0.
        return Valor(QStringLiteral("select list(R, ';') from (select CODEMPRESA || ':' || coalesce(CONTAREDUCRE, 0) "
                                    "|| ':' || coalesce(CONTAREDUDEB, 0) as R from COMPCARTCON order by 1)"))
            .toString();
    };
    EXPECT_EQ(contas(), QStringLiteral("01:301:102;02:999:998"));

    // Consulted, altered with both accounts emptied: the branch's row goes.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("ContaReduCre")->text(), QStringLiteral("301"));
    t.Clica("BtAlt");
    // After the record is altered with both accounts blank, company 01's row is removed and branch
    // 02's row remains.
    t.Preenche("ContaReduCre", QString());
    t.Preenche("ContaReduDeb", QString());
    t.Clica("BtOk");
    EXPECT_EQ(contas(), QStringLiteral("02:999:998"));
    // The alteration's row is "I", as the inclusion's: the administrator is
    // sent whole again.
    EXPECT_EQ(Valor(QStringLiteral("select list(R, ';') from (select TABELA || ':' || ACAO as R from MVINTEG "
                                   "where upper(TABELA) = 'CARTCON' order by ACAO desc)"))
                  .toString()
                  .toUpper(),
              QStringLiteral("CARTCON:I;CARTCON:I"));

    // Deleting it keeps the other branch's accounts.
    t.Clica("BtExc");
    // The deletion removes the administrator, yet branch 02's accounting row is still listed.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CARTCON")).toInt(), 0);
    EXPECT_EQ(contas(), QStringLiteral("02:999:998"));
    Fecha(t);
}

TEST_F(CdAdmCC, RetencaoSoComConfiguracao)
{
    Executa(QStringLiteral("delete from PARAREC"));
    // TIPOLANRETENCAO '1' is the setting under which the retention cash account is shown. The
    // PCONTAS row gives that field a valid account.
    Executa(QStringLiteral("insert into PARAREC (TIPOLANRETENCAO) values ('1')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0201061', 'RETENCOES', 'D')"));
    TGravadorMensagens mensagens;
    TelaCdAdmCC t;
    Abre(t);
    EXPECT_TRUE(t.f->RetencaoVisivel());
    EXPECT_TRUE(t.Campo("ContaCxaRet")->isVisible());
    Novo(t, QStringLiteral("REDE"));
    t.Preenche("DiasComp", QStringLiteral("30"));
    // With retention shown, Ok without the account is refused. Once 0201061 is filled in, it is
    // stored in CONTACXARETENCAO.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("A conta caixa de retenção é obrigatória!\r"
                                                             "Favor informar uma conta caixa de retenção.")});
    t.Preenche("ContaCxaRet", QStringLiteral("0201061"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select CONTACXARETENCAO from CARTCON")).toString(), QStringLiteral("0201061"));
    Fecha(t);
}

TEST_F(CdAdmCC, RelatorioDeConveniados)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, TIPO) values ('0007', 'CONVENIO PREFEITURA', '2')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000060', 'PREFEITURA')"));
    // There are three sales for agreement 0007: two in company 01, one of them with a zero value,
    // and one in company 02. ANA's sale is one day before the other two.
    const char* vendas[][6] = {{"01", "00000001", "120.5", "0007", "MARIA", "2026-12-02"},
                               {"01", "00000002", "0", "0007", "ZE", "2026-12-02"},
                               {"02", "00000003", "30", "0007", "ANA", "2026-12-01"}};
    for (const auto& v : vendas)
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, VLRCONVENIO, "
                               "CONVENIO, CONVENIADO, MATRICULA, DT_MOVIMENTO) values (:P1, '51', :P2, '00000060', "
                               ":P3, :P4, :P5, 'M1', :P6)"),
                {QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromLatin1(v[2]).toDouble(),
                 QString::fromLatin1(v[3]), QString::fromLatin1(v[4]), QString::fromLatin1(v[5])});
    ListagemEmArquivo(QStringLiteral("FCLICONV")); // the printer settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    // When the print dialog opens, its print button is clicked, so the modal dialog does not hold
    // up the test.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
    };
    TelaCdAdmCC t;
    Abre(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_TRUE(FCLICONVENIADO);
    TTelaTeste<TFCLICONVENIADO> r;
    r.f = FCLICONVENIADO;
    r.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.f));
    r.f->dtinicial->setFocus();
    r.Enter(); // a blank start date becomes the earliest
    EXPECT_EQ(r.f->dtinicial->text(), QStringLiteral("01/01/1901"));
    QTest::mouseClick(r.f->btImprimir, Qt::LeftButton);
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
    // The listing holds ANA's sale ahead of MARIA's, leaves out ZE's zero-value sale, and prints
    // values with comma decimals. The total is 120,50 + 30 = 150,50, which also counts the
    // company-02 sale.
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("ANA")) << saida.toStdString();
    EXPECT_LT(saida.indexOf("ANA"), saida.indexOf("MARIA")); // by date
    EXPECT_FALSE(saida.contains("ZE  "));
    EXPECT_TRUE(saida.contains("    120,50")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("TOTAL: ")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("150,50")) << saida.toStdString();
    r.f->close();
    Fecha(t);
}

// Enter on a lookup list whose code is blank drops it down on its first
// entry, nothing chosen, on the register and on its agreement report.
TEST_F(CdAdmCC, ListaDeCodigoEmBrancoAbreComEnter)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, TIPO) values ('0007', 'CONVENIO PREFEITURA', '2')"));
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, TIPO) values ('0008', 'CONVENIO ESCOLA', '2')"));
    TGravadorMensagens mensagens;
    TelaCdAdmCC t;
    Abre(t);
    Novo(t, QStringLiteral("REDE"));
    // Only one term exists, and each lookup list below is expected to open with that description
    // as its first entry.
    const std::pair<const char*, QString> cadastro[] = {{"MostraPrazo", QStringLiteral("30 DIAS")},
                                                        {"MostraContaReduCre", QStringLiteral("RECEITA CARTAO")},
                                                        {"MostraContaReduDeb", QStringLiteral("CARTOES A RECEBER")}};
    // FalhaListaAbertaComEnter returns text describing what went wrong, and each list's name is
    // added to the failure output.
    for (const auto& [lista, primeira] : cadastro)
        EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista(lista), primeira), QString()) << lista;
    // Dropping the list down chooses nothing, so the term code stays blank. Cancel then discards
    // the new record before the report is opened.
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QString());
    t.Clica("BtCancelar");

    t.Tecla(Qt::Key_F9);
    ASSERT_TRUE(FCLICONVENIADO);
    TTelaTeste<TFCLICONVENIADO> r;
    r.f = FCLICONVENIADO;
    // The two company lists are expected to start with the first branch in code order.
    const QString filial = Valor(QStringLiteral("select first 1 NOMEEMPRESA from FILIAIS order by CODEMPRESA")).toString();
    const std::pair<const char*, QString> relatorio[] = {{"mostraEmpresa", filial},
                                                         {"mostraempresaF", filial},
                                                         {"EdMostraConvenio", QStringLiteral("CONVENIO ESCOLA")}};
    for (const auto& [lista, primeira] : relatorio)
        EXPECT_EQ(FalhaListaAbertaComEnter(r.Lista(lista), primeira), QString()) << lista;
    EXPECT_EQ(r.Campo("EdCodCon")->text(), QString());
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
    r.f->close();
    Fecha(t);
}

// Escape in a dropped-down lookup list empties its code: the payment term
// and the bank keep the focus, the agency goes back to the agency (a bank
// given), the bank account on to the cash account. Nothing is saved.
TEST_F(CdAdmCC, EscapeNaListaEsvaziaOCodigo)
{
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0237', '01234', 'CENTRO')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0237', '01234', '5555', "
                           "'01')"));
    TGravadorMensagens mensagens;
    TelaCdAdmCC t;
    Abre(t);
    Novo(t, QStringLiteral("REDE"));
    const struct {
        const char* codigo;
        const char* digitado;
        const char* lista;
        QString foco;
    } casos[] = {{"CodPrazo", "030", "MostraPrazo", QStringLiteral("MostraPrazo")},
                 {"CodBanco", "0237", "MostraBanco", QStringLiteral("MostraBanco")},
                 {"CodBanco", "0237", nullptr, QString()},
                 {"CodAgen", "01234", "MostraAgencia", QStringLiteral("CodAgen")},
                 {"CodAgen", "01234", nullptr, QString()},
                 {"Conta", "5555", "MostraConta", QStringLiteral("ContaCxa")}};
    for (const auto& c : casos) {
        t.Preenche(c.codigo, QString::fromLatin1(c.digitado));
        if (!c.lista)
            continue;
        QComboBox* lista = t.Lista(c.lista);
        // The typed code must have selected an entry past the first one before Escape, so the
        // check proves that Escape is what emptied the code.
        ASSERT_GT(lista->currentIndex(), 0) << c.lista;
        lista->setFocus();
        lista->showPopup();
        ASSERT_TRUE(lista->view()->isVisible()) << c.lista;
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        EXPECT_FALSE(lista->view()->isVisible()) << c.lista;
        EXPECT_EQ(t.Campo(c.codigo)->text(), QString()) << c.lista;
        EXPECT_EQ(t.FocoNome(), c.foco) << c.lista;
    }
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("REDE"));
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
    Fecha(t);
    // Nothing was saved while the lists were being emptied, so once the form is closed CARTCON is
    // still empty.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CARTCON")).toInt(), 0);
}

// On the agreement report, Escape in a dropped-down list empties its code
// and goes to the start date; the report stays open.
TEST_F(CdAdmCC, RelatorioEscapeNaListaEsvaziaOCodigo)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, TIPO) values ('0007', 'CONVENIO PREFEITURA', '2')"));
    TGravadorMensagens mensagens;
    TelaCdAdmCC t;
    Abre(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_TRUE(FCLICONVENIADO);
    TTelaTeste<TFCLICONVENIADO> r;
    r.f = FCLICONVENIADO;
    // Each row gives a code field, the value to type and its lookup list. The two company fields
    // share the code 01.
    const std::tuple<const char*, const char*, const char*> casos[] = {{"codempresa", "01", "mostraEmpresa"},
                                                                       {"codempresaf", "01", "mostraempresaF"},
                                                                       {"EdCodCon", "0007", "EdMostraConvenio"}};
    for (const auto& [codigo, digitado, nome] : casos) {
        r.Preenche(codigo, QString::fromLatin1(digitado));
        QComboBox* lista = r.Lista(nome);
        ASSERT_GT(lista->currentIndex(), 0) << nome;
        lista->setFocus();
        lista->showPopup();
        ASSERT_TRUE(lista->view()->isVisible()) << nome;
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        EXPECT_FALSE(lista->view()->isVisible()) << nome;
        EXPECT_EQ(r.Campo(codigo)->text(), QString()) << nome;
        // Whichever list Escape is pressed in, the focus goes to the start date, and the report
        // stays visible.
        EXPECT_EQ(r.FocoNome(), QStringLiteral("dtinicial")) << nome;
        EXPECT_TRUE(r.f->isVisible()) << nome;
    }
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
    r.f->close();
    Fecha(t);
}

// On the agreement report a date is checked however it is left: by Tab or
// by a click elsewhere on the form, as by Enter.
TEST_F(CdAdmCC, RelatorioDataConferidaAoSairDoCampo)
{
    TelaCdAdmCC t;
    Abre(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_TRUE(FCLICONVENIADO);
    TTelaTeste<TFCLICONVENIADO> r;
    r.f = FCLICONVENIADO;
    r.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.f));
    const struct {
        const char* campo;
        const char* inicial; // start date typed first (nullptr: left as it is)
        const char* digitado;
        bool porTab;         // else a click on the agreement code
        const char* mensagem;
        const char* fica;    // date the field keeps ("": blank)
        const char* foco;
    } casos[] = {
        {"dtinicial", nullptr, "", true, "", "01/01/1901", "dtfinal"},
        {"dtinicial", nullptr, "31022026", false, "Data Inválida !", "", "dtinicial"},
        {"dtfinal", "10122026", "", false, "", "01/01/2999", "EdCodCon"},
        {"dtfinal", "10122026", "15122026", false, "", "15/12/2026", "EdCodCon"},
        {"dtfinal", "10122026", "05122026", true, "Data Final deverá ser maior que a Data Inicial !", "05/12/2026",
         "dtfinal"},
    };
    TGravadorMensagens mensagens;
    for (const auto& c : casos) {
        // btNovo resets the report before each case, so an end date is only checked against the
        // start date typed in that same case.
        QTest::mouseClick(r.f->btNovo, Qt::LeftButton);
        if (c.inicial) {
            r.Preenche("dtinicial", QString::fromLatin1(c.inicial));
            r.Enter();
        }
        // The messages counted before the case are skipped, so only the ones this case raises are
        // compared.
        const qsizetype antes = mensagens.Textos().size();
        // The table's texts hold accented characters, so they are read as UTF-8.
        r.Preenche(c.campo, QString::fromUtf8(c.digitado));
        if (c.porTab)
            r.Tecla(Qt::Key_Tab);
        else
            QTest::mouseClick(r.Campo("EdCodCon"), Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos().mid(antes).join('|'), QString::fromUtf8(c.mensagem)) << c.campo << c.digitado;
        // Data() returns the date the field keeps. An impossible day is blanked and keeps the
        // focus, while an end date before the start date is kept but still holds the focus.
        EXPECT_EQ(r.f->findChild<TEditData*>(QString::fromLatin1(c.campo))->Data(), QString::fromLatin1(c.fica))
            << c.campo << c.digitado;
        EXPECT_EQ(r.FocoNome(), QString::fromLatin1(c.foco)) << c.campo << c.digitado;
    }
    r.f->close();
    Fecha(t);
}

// With no administrator yet, the search and the options that need one say so,
// each with its own text, and nothing opens.
TEST_F(CdAdmCC, TabelaVaziaNaPesquisaENasOpcoes)
{
    TGravadorMensagens msgs;
    TelaCdAdmCC t;
    Abre(t);
    // With CARTCON empty, F8 and F3 each raise their own message, in key order, and the BtVoltar
    // button never becomes visible.
    t.Tecla(Qt::Key_F8);
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(msgs.Textos(), (QStringList{QStringLiteral("Não existem carteiras e convênios cadastrados!"),
                                          QStringLiteral("Não existem administradoras cadastradas!")}));
    EXPECT_FALSE(t.f->findChild<QPushButton*>(QStringLiteral("BtVoltar"))->isVisible());
    Fecha(t);
}
