// The ECF management report: one machine on one day, by nozzle, group and
// subgroup, every item value rounded by the station's mode; cancelled coupons
// and other branches' coupons left out; printed or saved as text.
#include "RelatorioPostoTeste.h"

#include "core/PastaPrograma.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/RelGerencial.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

class RelGerencial : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // The login branch 01 and fuel group 001 decide which coupons count and which group is
        // split by nozzle; rounding mode 2 cuts item values to cents.
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        LoginContext().TipoArredondamento = 2;
        ListagemDe(QStringLiteral("FRelGerencial"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ('002', '001', 'ADITIVOS')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000001', 'GASOLINA', '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000002', 'OLEO 20W', '002')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, CODSUBGRUPO) values ('000003', 'ADITIVO', "
                               "'002', '001')"));
        // Branch, coupon, cancelled.
        const QList<QVariantList> cupons{{"01", "000001", "N"}, {"01", "000002", "N"}, {"01", "000003", "S"},
                                         {"02", "000001", "N"}};
        for (const QVariantList& c : cupons)
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CANCELADO) values "
                                   "(:P1, '0001', :P2, '2026-03-10', '0001', :P3)"),
                    c);
        // Branch, coupon, item, product, nozzle, quantity, unit, discount.
        const QList<QVariantList> itens{{"01", "000001", "001", "000001", "01", 3.0, 1.119, 0.0},
                                        {"01", "000001", "002", "000002", "", 2.0, 15.0, 1.0},
                                        {"01", "000002", "001", "000001", "02", 10.0, 5.899, 0.0},
                                        {"01", "000002", "002", "000003", "", 1.0, 7.5, 0.0},
                                        {"01", "000003", "001", "000001", "01", 20.0, 5.899, 0.0},
                                        {"02", "000001", "001", "000001", "01", 40.0, 5.899, 0.0}};
        for (const QVariantList& i : itens)
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, CODBICO, QUANTIDADE, "
                                   "VLRUNIT, VLRDESC) values (:P1, '0001', :P2, :P3, :P4, '0000', :P5, :P6, :P7, :P8)"),
                    i);
        // The form is built once per test here and kept in the fixture's t, which Filtros fills.
        t.f = new TFRelGerencial;
        t.f->show();
        QApplication::setActiveWindow(t.f);
    }
    void Filtros(bool porCombustivel)
    {
        t.Preenche("Maquina", QStringLiteral("1"));
        t.Preenche("DataIni", QStringLiteral("10032026"));
        // When checked, the fuel group is broken down by nozzle; when unchecked, it prints as one
        // group line.
        t.f->CkTotComb->setChecked(porCombustivel);
    }
    TTelaTeste<TFRelGerencial> t;
};

TEST_F(RelGerencial, PorBicoGrupoESubgrupo)
{
    Filtros(true);
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const int i = int(l.indexOf(QStringLiteral("Data Relatorio: 10/03/2026")));
    ASSERT_GE(i, 0) << Texto().toStdString();
    const QString igual(40, QLatin1Char('='));
    // Gasoline gets one line per nozzle, 3,35 and 58,99. The lubricants line keeps only the oil,
    // 29,00, because the additive has a subgroup and gets its own line of 7,50. The total is 16
    // litres and 98,84.
    EXPECT_EQ(l.mid(i, 11), (QStringList{QStringLiteral("Data Relatorio: 10/03/2026"), igual,
                                         QStringLiteral("Descricao   Bico        Quant      Valor"), igual,
                                         QStringLiteral("GASOLINA"),
                                         QStringLiteral("            01          3,000       3,35"),
                                         QStringLiteral("            02         10,000      58,99"),
                                         QStringLiteral("LUBRIFICANTES           2,000      29,00"),
                                         QStringLiteral("ADITIVOS                1,000       7,50"), igual,
                                         QStringLiteral("Total Geral.....:      16,000      98,84")}));
    // The fields are emptied for the next report.
    EXPECT_TRUE(t.f->Maquina->text().isEmpty());
}

TEST_F(RelGerencial, ArredondamentoLinhasDe40ESemMaquina)
{
    struct Caso {
        const char* nome;
        int modo;
        bool porCombustivel;
        const char* grupoComb; // the line of the fuel group
        const char* total;
    };
    const Caso casos[] = {
        {"cortando", 2, false, "COMBUSTIVEIS           13,000      62,34", "Total Geral.....:      16,000      98,84"},
        {"arredondando", 1, false, "COMBUSTIVEIS           13,000      62,35", "Total Geral.....:      16,000      98,85"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LoginContext().TipoArredondamento = c.modo;
        // FMontaLinhas returns the report's lines without printing them, so the layout can be
        // checked directly.
        const QStringList linhas = [&] {
            Filtros(c.porCombustivel);
            return t.f->FMontaLinhas();
        }();
        // Every line, rules included, is exactly 40 characters long.
        for (const QString& l : linhas)
            EXPECT_EQ(l.size(), 40) << l.toStdString();
        // Without the nozzle breakdown, the fuel shows as one group line of 13 litres: 3,35 +
        // 58,99 = 62,34 when cut, or 3,36 + 58,99 = 62,35 when rounded. This moves the total from
        // 98,84 to 98,85.
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.grupoComb))) << linhas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas.last(), QString::fromUtf8(c.total));
        // Clears the filters between cases, which also leaves the machine blank for the final
        // check.
        t.f->PLimpaCampos();
    }
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O nº da máquina não pode ficar em branco!")});
}

TEST_F(RelGerencial, SalvarEmArquivoPerguntaAntesDeSubstituir)
{
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("gerencial.txt"));
    Filtros(false);
    t.f->RbArquivo->setChecked(true);
    // The recorder's next text answer is the file name to save to.
    m_msgs.respostasTexto << arquivo;
    t.Clica("BtOk");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    f.close();
    // The file holds the same 40-character lines, each ended by CR LF.
    EXPECT_TRUE(conteudo.startsWith("Data Relatorio: 10/03/2026              \r\n")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.endsWith("Total Geral.....:      16,000      98,84\r\n"));
    // Over an existing file, "Não" writes nothing.
    Filtros(false);
    t.f->RbArquivo->setChecked(true);
    // Shrinking the file to three bytes makes any rewrite show up in its size.
    QFile::resize(arquivo, 3);
    m_msgs.respostasTexto << arquivo;
    // Answers no to the overwrite question.
    m_msgs.respostas << false;
    m_msgs.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" já existe!\rDeseja "
                                                                                                  "substituí-lo?")});
    EXPECT_EQ(QFileInfo(arquivo).size(), 3);
}

namespace {
QString Nome(const QWidget* w)
{
    const auto* l = qobject_cast<const QLabel*>(w);
    // In failure messages, labels are named by their text and other widgets by their object name.
    return l ? QStringLiteral("rótulo \"") + l->text() + QLatin1Char('"') : w->objectName();
}
} // namespace

// Each filter on a row of its own: no two labels or fields of the filter
// panel drawn over each other (the machine and the date among them).
TEST_F(RelGerencial, FiltrosSemSobreposicao)
{
    // A form of its own, apart from the one SetUp built.
    TTelaTeste<TFRelGerencial> t;
    t.f = new TFRelGerencial;
    t.f->show();
    // Lets pending show and layout events run before the geometries are read.
    QApplication::processEvents();
    QList<QWidget*> controles;
    // Gathers the visible labels and line edits that share DataRel's parent, the filter panel.
    for (QWidget* w : t.f->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w))
            && w->parentWidget() == t.f->DataRel->parentWidget())
            controles << w;
    ASSERT_GE(controles.size(), 4);
    // Every pair is compared once; any two intersecting rectangles fail with both names.
    for (int i = 0; i < controles.size(); ++i)
        for (int j = i + 1; j < controles.size(); ++j)
            EXPECT_FALSE(controles[i]->geometry().intersects(controles[j]->geometry()))
                << Nome(controles[i]).toStdString() << " x " << Nome(controles[j]).toStdString();
    t.f->close();
}
