// Kits of a sale: the owning containers and "Componentes do Kit" typed as
// the user does.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "sales/pos/Kits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Builds a component with code, quantity and price. The caller owns it, and it is moved into a
// list.
std::unique_ptr<TComponenteKit> Componente(const QString& cod, double qt, double preco)
{
    auto c = std::make_unique<TComponenteKit>();
    c->SetCodProd(cod);
    c->SetQuantidade(qt);
    c->SetPreco(preco);
    return c;
}

// A component list that sets *m_destruida when it is destroyed. The flag must outlive the list,
// and that is how the test sees which list the kit deletes.
struct ListaVigiada : TComponentesKit {
    explicit ListaVigiada(bool* destruida) : m_destruida(destruida) {}
    ~ListaVigiada() override { *m_destruida = true; }
    bool* m_destruida;
};

// SetComponentes takes ownership. Passing the pointer already held keeps it, a different pointer
// deletes the old list, and the kit's destructor deletes the last one.
TEST(Kits, PosseDasListas)
{
    bool primeira = false, segunda = false;
    {
        TKit kit;
        auto* a = new ListaVigiada(&primeira);
        kit.SetComponentes(a);
        kit.SetComponentes(a); // the same list stays
        EXPECT_FALSE(primeira);
        kit.SetComponentes(new ListaVigiada(&segunda));
        EXPECT_TRUE(primeira);
        EXPECT_FALSE(segunda);
    }
    EXPECT_TRUE(segunda);

    TColecaoKit colecao;
    for (const char* k : {"000100", "000200", "000300"}) {
        auto kit = std::make_unique<TKit>();
        kit->SetCodKit(QString::fromLatin1(k));
        colecao.Add(std::move(kit));
    }
    // FLocalizaKit returns the index of an exact code match. "200" is not padded to "000200", so
    // it returns -1.
    EXPECT_EQ(colecao.FLocalizaKit(QStringLiteral("000200")), 1);
    EXPECT_EQ(colecao.FLocalizaKit(QStringLiteral("200")), -1);
    // Removing a code that is not there leaves the collection untouched. After the real removal,
    // 000300 moves to index 1.
    colecao.PRemoveKit(QStringLiteral("000200"));
    colecao.PRemoveKit(QStringLiteral("000999"));
    EXPECT_EQ(colecao.Count(), 2);
    EXPECT_EQ(colecao.GetItem(1)->GetCodKit(), QStringLiteral("000300"));
}

// Fixture for the component editor. It seeds kit 000100 and components 000101 and 000102, with
// PRECO2 one above PRECO. It sets the search key to 'Código Produto'. It starts the edited list
// with 000101, 2 at 20.
class AlteraKit : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        for (const auto& [cod, desc, preco] : {std::tuple{"000100", "KIT FERRAMENTAS", 50.0},
                                               std::tuple{"000101", "MARTELO", 20.0},
                                               std::tuple{"000102", "CHAVE DE FENDA", 7.5}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, "
                                   "PRECO, PRECO2) values (:P1, :P2, 'UN', 'S', 0, 'P', :P3, :P4)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), preco, preco + 1});
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        original.Add(Componente(QStringLiteral("000101"), 2, 20));
    }
    // Tecla and Digita send keys to the GridItens grid of the open dialog, as the user would.
    static void Tecla(QDialog* d, int tecla)
    {
        QTest::keyClick(d->findChild<QTableWidget*>(QStringLiteral("GridItens")), Qt::Key(tecla));
    }
    static void Digita(QDialog* d, const QString& texto)
    {
        QTest::keyClicks(d->findChild<QTableWidget*>(QStringLiteral("GridItens")), texto);
    }
    TComponentesKit original;
    // Records the messages shown and passes each opened dialog to aoAbrirDialogo.
    TGravadorMensagens m_msgs;
};

// Each typed code is padded to six digits. "100" is the kit itself, "101" is already listed and
// "999" does not exist. Each must show one message, and Cancel must give back the original list
// unchanged.
TEST_F(AlteraKit, CodigosRecusadosECancelarDevolveAMesmaLista)
{
    struct Caso {
        const char* codigo;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"100", QStringLiteral("Produto não pode ser o mesmo produto do kit.")},
        {"101", QStringLiteral("Produto já informado para essa listagem.")},
        {"999", QStringLiteral("Produto não encontrado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        m_msgs.registros.clear();
        m_msgs.aoAbrirDialogo = [&c](QDialog* d) {
            d->findChild<QTableWidget*>(QStringLiteral("GridItens"))->setFocus();
            Tecla(d, Qt::Key_Insert);
            Digita(d, QString::fromLatin1(c.codigo));
            Tecla(d, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
        };
        // Cancel returns the very pointer that was passed in, not a copy.
        EXPECT_EQ(TFAlteraKit::FAlteraComponentes(QStringLiteral("000100"), &original, true), &original);
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        ASSERT_EQ(original.Count(), 1);
        EXPECT_DOUBLE_EQ(original.GetItem(0)->GetQuantidade(), 2);
    }
}

// Save returns a new list that the caller owns, and the original keeps its one component. The new
// line takes PRECO 7.5, not PRECO2 8.5. The quantity "3,5" is read with a decimal comma.
TEST_F(AlteraKit, OkDevolveUmaListaNovaSemSeriais)
{
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        d->findChild<QTableWidget*>(QStringLiteral("GridItens"))->setFocus();
        Tecla(d, Qt::Key_Insert);
        Digita(d, QStringLiteral("102"));
        Tecla(d, Qt::Key_Return); // the product: description and price
        Tecla(d, Qt::Key_Return); // to the quantity
        Digita(d, QStringLiteral("3,5"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSalvar")), Qt::LeftButton);
    };
    std::unique_ptr<TComponentesKit> nova(TFAlteraKit::FAlteraComponentes(QStringLiteral("000100"), &original, true));
    ASSERT_NE(nova.get(), &original);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    ASSERT_EQ(nova->Count(), 2);
    struct Esperado {
        const char* cod;
        double qt, preco;
    };
    const QList<Esperado> esperado{{"000101", 2, 20}, {"000102", 3.5, 7.5}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nova->GetItem(i)->GetCodProd(), QString::fromLatin1(esperado[i].cod));
        EXPECT_DOUBLE_EQ(nova->GetItem(i)->GetQuantidade(), esperado[i].qt);
        EXPECT_DOUBLE_EQ(nova->GetItem(i)->GetPreco(), esperado[i].preco);
        // Components built by the editor carry no serial list.
        EXPECT_EQ(nova->GetItem(i)->GetSeriais(), nullptr);
    }
    EXPECT_EQ(original.Count(), 1);
}

// Enter on an empty code cell opens the product search: the product picked
// there fills the line; leaving the search without one leaves the cell empty.
TEST_F(AlteraKit, EnterNoCodigoVazioAbreAPesquisaDeProdutos)
{
    // pesquisas counts how many times the product search opened. escolhe decides whether the
    // search picks a product or is left with Escape.
    int pesquisas = 0;
    bool escolhe = true;
    QStringList linha;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() == QStringLiteral("FPesqProduto")) {
            ++pesquisas;
            if (!escolhe) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            auto* busca = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            ASSERT_TRUE(busca);
            QTest::keyClicks(busca, QStringLiteral("CHAVE"));
            QTest::keyClick(busca, Qt::Key_Return);
            return;
        }
        auto* grade = d->findChild<QTableWidget*>(QStringLiteral("GridItens"));
        grade->setFocus();
        Tecla(d, Qt::Key_Insert);
        escolhe = false;
        Tecla(d, Qt::Key_Return); // search left without a product
        // Row 1 is the line inserted after the original's row 0. Its code cell must still be empty
        // after the search was left.
        linha << (grade->item(1, 0) ? grade->item(1, 0)->text() : QString());
        escolhe = true;
        Tecla(d, Qt::Key_Return);
        // Columns 0 to 3 are code, description, quantity and price. The quantity stays empty until
        // typed, and the price comes in as "7,5".
        for (int c = 0; c < 4; ++c)
            linha << (grade->item(1, c) ? grade->item(1, c)->text() : QString());
        Tecla(d, Qt::Key_Return); // to the quantity
        Digita(d, QStringLiteral("2"));
        Tecla(d, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSalvar")), Qt::LeftButton);
    };
    std::unique_ptr<TComponentesKit> nova(TFAlteraKit::FAlteraComponentes(QStringLiteral("000100"), &original, true));
    // One search left empty and one that picked a product: two openings.
    EXPECT_EQ(pesquisas, 2);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(linha, (QStringList{QString(), QStringLiteral("000102"), QStringLiteral("CHAVE DE FENDA"), QString(),
                                  QStringLiteral("7,5")}));
    ASSERT_NE(nova.get(), &original);
    ASSERT_EQ(nova->Count(), 2);
    EXPECT_EQ(nova->GetItem(1)->GetCodProd(), QStringLiteral("000102"));
    EXPECT_DOUBLE_EQ(nova->GetItem(1)->GetQuantidade(), 2);
}

// The line has a code but no quantity. Save must refuse it with the message, and the Cancel that
// follows returns the original list.
TEST_F(AlteraKit, QuantidadeZeroEhRecusadaNoOk)
{
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        d->findChild<QTableWidget*>(QStringLiteral("GridItens"))->setFocus();
        Tecla(d, Qt::Key_Insert);
        Digita(d, QStringLiteral("102"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSalvar")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
    };
    EXPECT_EQ(TFAlteraKit::FAlteraComponentes(QStringLiteral("000100"), &original, true), &original);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Atenção! Valor não permitido.\rA quantidade deve ser maior que zero!")});
}

} // namespace

// The quantity and price columns show their cells through the masks of
// PARAFAT, right-aligned; the cells keep the text as typed.
TEST_F(AlteraKit, QuantidadeEPrecoMostradosComAsMascaras)
{
    // The masks give the quantity three decimals and the price two, both with thousands grouping.
    Executa(QStringLiteral("update PARAFAT set MASCQUANT = '###,##0.000', MASCPRECO = '###,##0.00'"));
    original.Add(Componente(QStringLiteral("000102"), 1234.5, 7.5));
    QStringList mostrado, guardado;
    bool direita = true;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* grade = d->findChild<QTableWidget*>(QStringLiteral("GridItens"));
        grade->setFocus();
        // Insert adds a third, empty row, so the loop also sees how empty cells are shown.
        Tecla(d, Qt::Key_Insert);
        // Rows 0 to 2, columns 2 (quantity) and 3 (price): six cells, in row order.
        for (int r = 0; r < 3; ++r)
            for (int c = 2; c < 4; ++c) {
                const QModelIndex i = grade->model()->index(r, c);
                // The shown text comes from the column's QStyledItemDelegate. The stored text is
                // read from the model, so the two can differ, for example "1.234,500" against
                // "1234,5".
                auto* delegado = qobject_cast<QStyledItemDelegate*>(grade->itemDelegateForIndex(i));
                ASSERT_TRUE(delegado);
                mostrado << delegado->displayText(i.data(), grade->locale()).trimmed();
                guardado << i.data().toString();
                // direita stays true only if every one of the six cells is right-aligned.
                direita = direita && (grade->model()->data(i, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
            }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
    };
    TFAlteraKit::FAlteraComponentes(QStringLiteral("000100"), &original, true);
    EXPECT_EQ(mostrado, (QStringList{QStringLiteral("2,000"), QStringLiteral("20,00"), QStringLiteral("1.234,500"),
                                     QStringLiteral("7,50"), QStringLiteral("0,000"), QStringLiteral("0,000")}));
    EXPECT_EQ(guardado, (QStringList{QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("1234,5"), QStringLiteral("7,5"),
                                     QString(), QString()}));
    EXPECT_TRUE(direita);
}
