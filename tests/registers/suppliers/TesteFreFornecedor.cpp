// The supplier picker frame in a minimal host, driven as a user drives it:
// a code, a document, a deactivated supplier, the host's Ok with nothing
// typed and the search on an empty edit.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/FreFornecedor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A form holding the frame and an Ok button, wired as the product register
// wires it.
class TAnfitriao : public TFrmBasico
{
public:
    TAnfitriao()
    {
        auto* v = new QVBoxLayout(this);
        outro = new QLineEdit(this);
        outro->setObjectName(QStringLiteral("Outro"));
        frame = new TFreFornecedor(this);
        depois = new QLineEdit(this);
        depois->setObjectName(QStringLiteral("Depois"));
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("BtOk"));
        for (QWidget* w : {static_cast<QWidget*>(outro), static_cast<QWidget*>(frame), static_cast<QWidget*>(depois),
                           static_cast<QWidget*>(ok)})
            v->addWidget(w);
        frame->PConfigura(FLocalizaConexao(QStringLiteral("ZeZidivud")), ok, true, &UltimaTecla);
        connect(ok, &QPushButton::clicked, this, [this] { okValido = frame->FValidaFornecedor(); });
    }
    // Leaving the edit: with Enter the key goes through the form first.
    bool TrataTecla(QKeyEvent* e) override
    {
        if (frame && focusWidget() == frame->edCodFornec
            && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab)) {
            // Refused: the frame keeps the focus in its edit.
            frame->edCodFornecExit();
            if (frame->edCodFornec->text().isEmpty() && e->key() != Qt::Key_Tab)
                return true;
        }
        return TFrmBasico::TrataTecla(e);
    }
    TFreFornecedor* frame = nullptr;
    QLineEdit *outro = nullptr, *depois = nullptr;
    QPushButton* ok = nullptr;
    bool okValido = false;
};

class QuadroFornecedor : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF) values "
                               "('000015', 'POSTO DISTRIBUIDORA', 'S', '12345678000195')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000016', 'ANTIGO', 'N')"));
    }
};

TEST_F(QuadroFornecedor, CodigoDocumentoEDesativado)
{
    const struct {
        const char* digitado;
        bool comEnter;
        const char* codigo; // the edit afterwards
        const char* nome;
        QStringList mensagens;
    } casos[] = {
        {"15", true, "000015", "POSTO DISTRIBUIDORA", {}},
        {"12345678000195", true, "000015", "POSTO DISTRIBUIDORA", {}},
        {"12.345.678/0001-95", true, "", "", {QStringLiteral("Fornecedor não cadastrado!")}},
        {"99", true, "", "", {QStringLiteral("Fornecedor não cadastrado!")}},
        {"16", true, "", "", {QStringLiteral("Fornecedor desativado!")}},
        {"15", false, "15", "", {}}, // left with Tab: nothing checked
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        TGravadorMensagens mensagens;
        auto* h = new TAnfitriao;
        h->show();
        h->frame->edCodFornec->setFocus();
        QTest::keyClicks(h->frame->edCodFornec, QString::fromLatin1(c.digitado));
        QTest::keyClick(h->frame->edCodFornec, c.comEnter ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ(h->frame->edCodFornec->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(h->frame->edMostraFornec->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        h->close();
        delete h;
    }
}

TEST_F(QuadroFornecedor, VazioNoOkEPesquisaNoEnter)
{
    TGravadorMensagens mensagens;
    auto* h = new TAnfitriao;
    h->show();
    QTest::mouseClick(h->ok, Qt::LeftButton);
    EXPECT_FALSE(h->okValido);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O fornecedor não pode ficar em branco!")});
    // Enter on an empty edit opens the supplier search; closed without a
    // choice, the empty supplier is accepted.
    h->frame->edCodFornec->setFocus();
    QTest::keyClick(h->frame->edCodFornec, Qt::Key_Return);
    EXPECT_EQ(mensagens.dialogos.size(), 1);
    EXPECT_EQ(h->frame->edCodFornec->text(), QString());
    EXPECT_EQ(mensagens.Textos().size(), 1);
    // A name shown goes when the code is emptied.
    h->frame->edCodFornec->setFocus();
    QTest::keyClicks(h->frame->edCodFornec, QStringLiteral("15"));
    QTest::keyClick(h->frame->edCodFornec, Qt::Key_Return);
    EXPECT_EQ(h->frame->edMostraFornec->text(), QStringLiteral("POSTO DISTRIBUIDORA"));
    h->frame->edCodFornec->setFocus();
    h->frame->edCodFornec->selectAll();
    QTest::keyClick(h->frame->edCodFornec, Qt::Key_Backspace);
    EXPECT_EQ(h->frame->edMostraFornec->text(), QString());
    h->close();
    delete h;
}

} // namespace
