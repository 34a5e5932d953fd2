// A register declared only with field declarations, driven as a user: the
// key zero-filled, upper case as typed, the required field, the lookup in
// another table and the row written.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/GrupoRadio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class CadCidadesTeste : public TCadastroPadrao
{
public:
    CadCidadesTeste()
    {
        setObjectName(QStringLiteral("CadCidadesTeste"));
        // The key field is five characters wide; the test checks this through the edit's maxLength
        // of 5, and typing "77" and pressing Enter turns it into "00077".
        Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodCidade"), QStringLiteral("CODCIDADE"))
                  .Tamanho(5).Chave());
        // Maiusculas makes "campinas" read "CAMPINAS" as it is typed; the Obrigatorio text is the
        // message expected when Enter leaves this field empty.
        Campo(TDefCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade"), QStringLiteral("CIDADE"))
                  .Tamanho(40).Maiusculas().Obrigatorio(QStringLiteral("Informe a cidade.")));
        // The lookup query takes the typed value as :P1; when no ESTADOS row matches, the test
        // expects "Estado não cadastrado." and an emptied field.
        Campo(TDefCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), QStringLiteral("ESTADO"))
                  .Tamanho(2).Maiusculas().NovaLinha()
                  .Consulta(QStringLiteral("select ESTADO from ESTADOS where ESTADO = :P1"),
                            QStringLiteral("Estado não cadastrado.")));
        NomeTabela = QStringLiteral("CIDADES");
        // This matches the Tamanho(5) of the key field, the width that "77" is zero-filled to.
        LarguraChave = 5;
        MsgChaveBranco = QStringLiteral("Código em branco.");
        MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
        // Prepara comes after every Campo call and every setting above.
        Prepara();
    }
};

} // namespace

class DefCampo : public CadastroTeste
{
};

TEST_F(DefCampo, CadastroSoDeDeclaracoes)
{
    // SP must exist in ESTADOS so the second lookup succeeds, whatever rows earlier runs left
    // behind.
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    // XX is removed so the first lookup is always refused.
    Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'XX'"));
    // The recorder collects the messages shown to the user; they are compared, in order, near the
    // end of the test.
    TGravadorMensagens mensagens;
    TTelaTeste<CadCidadesTeste> t;
    // The form is created and assigned by hand, and deleted by hand after it is closed.
    t.f = new CadCidadesTeste;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    EXPECT_EQ(t.Campo("CodCidade")->maxLength(), 5);
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("77"));
    // After Enter the key is padded to five digits and the focus moves on to Cidade.
    t.Enter();
    EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00077"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Cidade"));
    // Enter on the empty required field raises "Informe a cidade." and keeps the focus there,
    // which is why the next typing lands in Cidade.
    t.Enter(); // left empty
    t.Digita(QStringLiteral("campinas"));
    EXPECT_EQ(t.Campo("Cidade")->text(), QStringLiteral("CAMPINAS"));
    t.Enter();
    // The lowercase "xx" becomes XX, has no row in ESTADOS, and the focus stays on Estado for the
    // retry with "sp".
    t.Digita(QStringLiteral("xx"));
    t.Enter();
    EXPECT_EQ(t.Campo("Estado")->text(), QString()); // refused and cleared
    t.Digita(QStringLiteral("sp"));
    t.Enter();
    t.Clica("BtOk");
    // Exactly the two refusals are expected, in the order they happened; saving adds no message.
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Informe a cidade."), QStringLiteral("Estado não cadastrado.")}));
    // The concatenation checks the uppercased city and the accepted state in a single query
    // against the written row.
    EXPECT_EQ(Valor(QStringLiteral("select CIDADE || '/' || ESTADO from CIDADES where CODCIDADE = '00077'")).toString(),
              QStringLiteral("CAMPINAS/SP"));
    t.f->close();
    delete t.f;
}

namespace {

// Pages, a check box, a radio group and a grid, each declared in one line;
// the box and the group stored in their columns by the pattern.
class CadOperacoesTeste : public TCadastroPadrao
{
public:
    CadOperacoesTeste()
    {
        setObjectName(QStringLiteral("CadOperacoesTeste"));
        Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodOper"), QStringLiteral("CODOPER")).Tamanho(3).Chave());
        Pagina(QStringLiteral("Dados"), QStringLiteral("TabDados"));
        Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO")).Tamanho(25));
        Caixa(TDefCaixa(QStringLiteral("Ativo"), QStringLiteral("chAtivo"), QStringLiteral("ATIVO")).NovaLinha());
        Caixa(TDefCaixa(QStringLiteral("ST somada"), QStringLiteral("ckST"), QStringLiteral("STNFNAODESTACA")));
        Pagina(QStringLiteral("Tipo"), QStringLiteral("TabTipo"));
        Radio(TDefRadio(QStringLiteral("Tipo de Operação"), QStringLiteral("TpOperacao"),
                        {QStringLiteral("Serviço"), QStringLiteral("Venda")}, {QStringLiteral("1"), QStringLiteral("2")},
                        QStringLiteral("TPOPERACAO"))
                  .Colunas(2));
        Linhas = GradeLinhas(TDefGrade(QStringLiteral("GridLinhas"), {QStringLiteral("Conta"), QStringLiteral("Valor")})
                                 .Larguras({80}));
        FimPaginas();
        Campo(TDefCampo(QStringLiteral("CFOP"), QStringLiteral("NOP"), QStringLiteral("NOP")).Tamanho(9));
        NomeTabela = QStringLiteral("CDOPERC");
        LarguraChave = 3;
        MsgChaveBranco = QStringLiteral("Código em branco.");
        MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
        MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
        Prepara();
    }
    // The grid is kept so the test can reach it directly without searching by object name.
    QTableWidget* Linhas = nullptr;
};

} // namespace

TEST_F(DefCampo, PaginasCaixasRadiosEGrades)
{
    // Removing code 901 first means the inclusion never meets "Código já cadastrado." from an
    // earlier run.
    Executa(QStringLiteral("delete from CDOPERC where CODOPER = '901'"));
    TGravadorMensagens mensagens;
    TTelaTeste<CadOperacoesTeste> t;
    t.f = new CadOperacoesTeste;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    // Each declaration on its page, the field after FimPaginas back on the panel.
    auto* paginas = t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_TRUE(paginas);
    ASSERT_EQ(paginas->count(), 2);
    auto* dados = paginas->widget(0);
    auto* tipo = paginas->widget(1);
    EXPECT_EQ(dados->objectName(), QStringLiteral("TabDados"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Tipo"));
    auto* ativo = t.f->findChild<QCheckBox*>(QStringLiteral("chAtivo"));
    auto* grupo = t.f->findChild<TGrupoRadio*>(QStringLiteral("TpOperacao"));
    ASSERT_TRUE(ativo && grupo);
    EXPECT_TRUE(dados->isAncestorOf(t.Campo("Descricao")) && dados->isAncestorOf(ativo));
    EXPECT_TRUE(tipo->isAncestorOf(grupo) && tipo->isAncestorOf(t.f->Linhas));
    // NOP was declared after FimPaginas, so it must sit outside the tab widget.
    EXPECT_FALSE(paginas->isAncestorOf(t.Campo("NOP")));
    EXPECT_EQ(t.f->Linhas->columnCount(), 2);
    EXPECT_EQ(t.f->Linhas->columnWidth(0), 80);
    // The declared grid is read-only: it has exactly two columns, and only the first width, 80,
    // was given.
    EXPECT_EQ(t.f->Linhas->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Closed while idle, opened by the option like the edits.
    EXPECT_FALSE(ativo->isEnabled());
    EXPECT_FALSE(grupo->isEnabled());

    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("901"));
    t.Enter();
    ASSERT_TRUE(ativo->isEnabled());
    t.Digita(QStringLiteral("TESTE"));
    // The click lands 5 pixels in from the left, on the box itself; this checks ATIVO, while ckST
    // is never touched.
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(5, ativo->height() / 2));
    // The radio group sits on the second page, so that page must be current before its button can
    // be clicked.
    paginas->setCurrentIndex(1);
    QTest::mouseClick(t.f->findChild<QRadioButton*>(QStringLiteral("TpOperacao1")), Qt::LeftButton);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The expected "SN2" means the checked box is stored as S, the untouched box as N, and the
    // second option stores its value "2".
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO || STNFNAODESTACA || TPOPERACAO from CDOPERC where CODOPER = '901'"))
                  .toString(),
              QStringLiteral("SN2"));

    // Consulta shows the stored values; the next inclusion starts cleared.
    t.Tecla(Qt::Key_Escape);
    // F5 opens a query by key: the stored values must come back into the box and the group.
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("901"));
    t.Enter();
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(grupo->Valor(), QStringLiteral("2"));
    t.Tecla(Qt::Key_Escape);
    // F2 after Escape starts a new inclusion, and the values shown by the query must not carry
    // over into it.
    t.Tecla(Qt::Key_F2);
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(grupo->Valor(), QString());
    t.f->close();
    delete t.f;
}
