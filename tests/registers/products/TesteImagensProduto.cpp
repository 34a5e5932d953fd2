// Product pictures: a file's own bytes stored and shown again, removal, and
// a failed write that keeps the stored picture.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/products/FormProduto.h"
#include "registers/products/satellites/FProdFot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {
struct TelaImagensProduto : TTelaTeste<TFProdFot> {
};

// Product form answering fixed values: product 000001 GASOLINA being altered, with no group or
// subgroup; the picture screen reads its product from it once DefineFCdProd registers it.
class TFormProdutoFalsoImagensProduto : public TFormProduto
{
public:
    QString CodigoProduto() const override { return QStringLiteral("000001"); }
    QString DescricaoProduto() const override { return QStringLiteral("GASOLINA"); }
    QString GrupoProduto() const override { return QString(); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return TOpcao::Alteracao; }
    bool EditandoProduto() const override { return true; }
    bool FornecedoresSoConsulta() const override { return false; }
};
}

class ImagensProduto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000001', 'GASOLINA')"));
        // Registers m_form as the product form the screen consults; TearDown clears the
        // registration before m_form is destroyed with the fixture.
        DefineFCdProd(&m_form);
    }
    void TearDown() override
    {
        DefineFCdProd(nullptr);
        CadastroTeste::TearDown();
    }
    // Saves a 40x20 red image as JPG in the temporary folder and returns its path; a failed save
    // marks the test failed but the path is still returned.
    QString CriaJpeg()
    {
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("foto.jpg"));
        EXPECT_TRUE(imagem.save(arquivo, "JPG"));
        return arquivo;
    }
    QByteArray Foto()
    {
        return Valor(QStringLiteral("select FOTO from PRODIMG where CODPROD = '000001'")).toByteArray();
    }
    void Abre(TelaImagensProduto& t)
    {
        // Each Abre builds a new screen, so a reopened screen has to load the picture from PRODIMG
        // again instead of keeping it in memory.
        t.f = new TFProdFot;
        t.f->show();
    }
    void Fecha(TelaImagensProduto& t)
    {
        t.f->close();
        // Flushing deferred deletions lets any deleteLater caused by closing run before the next
        // Abre builds another screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TFormProdutoFalsoImagensProduto m_form;
};

TEST_F(ImagensProduto, JpegGravadoByteAByteERemovido)
{
    const QString arquivo = CriaJpeg();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    TGravadorMensagens mensagens;
    mensagens.respostasTexto = {arquivo};
    TelaImagensProduto t;
    Abre(t);
    EXPECT_EQ(t.Campo("DescProd")->text(), QStringLiteral("GASOLINA"));
    // With no picture stored, Remover and Gravar start disabled.
    EXPECT_FALSE(t.Bt("BtRemover")->isEnabled());
    EXPECT_FALSE(t.Bt("BtGravar")->isEnabled());
    t.Clica("BtCarregar");
    ASSERT_EQ(mensagens.pedidos.size(), 1);
    EXPECT_EQ(mensagens.pedidos.at(0).rotulo, TFProdFot::FiltroFiguras);
    t.Clica("BtGravar");
    // The row holds the file's own bytes, not a re-encoding of the shown image.
    EXPECT_EQ(Foto(), bytes);
    EXPECT_TRUE(Foto().startsWith("\xFF\xD8"));
    Fecha(t);

    Abre(t);
    EXPECT_EQ(t.f->Foto(), bytes) << "shown again on reopening";
    EXPECT_FALSE(t.f->Imagem->pixmap().isNull());
    EXPECT_TRUE(t.Bt("BtRemover")->isEnabled());
    // Remover only clears the screen; the row is deleted once Gravar runs, leaving PRODIMG with
    // zero rows.
    t.Clica("BtRemover");
    t.Clica("BtGravar");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODIMG")).toInt(), 0);
    // No message is shown at any point of loading, storing, reopening and removing.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    Fecha(t);
}

TEST_F(ImagensProduto, FalhaNaGravacaoMantemAImagemGuardada)
{
    Executa(QStringLiteral("insert into PRODIMG (CODPROD, FOTO) values ('000001', :P1)"),
            {QByteArray("imagem antiga")});
    TGravadorMensagens mensagens;
    mensagens.respostasTexto = {CriaJpeg()};
    TelaImagensProduto t;
    Abre(t);
    mensagens.registros.clear(); // the old bytes are not a picture
    t.Clica("BtCarregar");
    // Another station holds the row changed and not committed.
    const int espera = DefineEsperaTrava(0);
    // The update runs inside a transaction on RoDuduriv and holds the PRODIMG row until the
    // Rollback, so the screen's Gravar meets the changed row and fails.
    RoDuduriv->StartTransaction();
    {
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("update PRODIMG set CODPROD = CODPROD"));
        q.ExecSQL();
    }
    t.Clica("BtGravar");
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    // The failure yields exactly one Erro message, the old bytes stay in PRODIMG, and Gravar
    // remains enabled.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_EQ(Foto(), QByteArray("imagem antiga"));
    EXPECT_TRUE(t.Bt("BtGravar")->isEnabled()) << "the loaded picture can be saved again";
    Fecha(t);
}
