// Product register: checks of the tax page.
#include "registers/products/FCdProd.h"

#include "core/Catalogo.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "registers/products/CsosnDao.h"
#include "registers/products/ProdutoTributos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

bool TFCdProd::UsaNFe() const { return FTipoAmbienteNFe(Conexao()); }

bool TFCdProd::CodClasFisExit2()
{
    QString codigo = CodClasFis->text().trimmed();
    if (codigo.isEmpty()) {
        const bool confirmando = findChild<QPushButton*>(QStringLiteral("BtOk"))->hasFocus() || m_confirmando;
        if (confirmando && TipoProd->text().trimmed() != QLatin1String("S") && UsaNFe()) {
            MsgInformacao(QStringLiteral("O campo classificação fiscal não pode ficar em branco."), QStringLiteral("Alerta"));
            PageProdutos->setCurrentWidget(DadosTributarios);
            return false;
        }
        return true;
    }
    if (FValidaInteiro(codigo))
        codigo = ZeroEsquerda(codigo, 3);
    if (!FExisteLinha(Conexao(), QStringLiteral("select 1 from CLASFISC where CODCLASFIS = :P1"), {codigo}))
        return FalhaCampo(CodClasFis, QStringLiteral("O campo Classificação Fiscal não cadastrada."), true, DadosTributarios);
    CodClasFis->setText(codigo);
    // An own-production product takes the classification's IPI rate.
    if (!m_confirmando && TipoProd->text().trimmed() == QLatin1String("P")
        && (OpcaoProd == QLatin1String("I") || AliqIPI->Valor() + ValorIPI->Valor() == 0))
        AliqIPI->SetValor(
            FPrimeiroValor(Conexao(), QStringLiteral("select ALIQIPI from CLASFISC where CODCLASFIS = :P1"), {codigo}).toDouble());
    return true;
}

bool TFCdProd::FValidaGenero()
{
    const QString genero = CodGeneroItem->text().trimmed();
    if (genero.isEmpty() || FValidaInteiro(genero))
        return true;
    MsgInformacao(QStringLiteral("Campo Cód. Gênero inválido."));
    PageProdutos->setCurrentWidget(DadosTributarios);
    CodGeneroItem->setFocus();
    return false;
}

bool TFCdProd::FValidaCstIcms()
{
    const TFalhaTributo f =
        FVerificaCstIcms(CodTribut00->text().trimmed(), SubsTrib->isChecked(), AliqIcmsReg00->Valor(), BaseIcmsReg00->Valor());
    if (f.mensagem.isEmpty())
        return true;
    MsgInformacao(f.mensagem);
    PageProdutos->setCurrentWidget(DadosTributarios);
    if (auto* w = findChild<QWidget*>(f.campo); w && w->isEnabled())
        w->setFocus();
    return false;
}

bool TFCdProd::CTExit2()
{
    const QString texto = CodTribut00->text().trimmed();
    if (texto.isEmpty())
        return FalhaCampo(CodTribut00, QStringLiteral("Código tributário não pode ficar em branco."), false, DadosTributarios);
    const QString codigo = ZeroEsquerda(texto, 3);
    if (!FExisteLinha(Conexao(), QStringLiteral("select 1 from CST where CODTRIBUT = :P1"), {codigo}))
        return FalhaCampo(CodTribut00, QStringLiteral("Código tributário não cadastrado."), true, DadosTributarios);
    CodTribut00->setText(codigo);
    return true;
}

bool TFCdProd::Mensagem00Exit2()
{
    const QString texto = Mensagem00->text().trimmed();
    if (texto.isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(texto, 3);
    Mensagem00->setText(codigo);
    const QString descricao =
        FPrimeiroTexto(Conexao(), QStringLiteral("select DESCRICAO from TABMENS where CODMENSAGEM = :P1"), {codigo});
    if (!FExisteLinha(Conexao(), QStringLiteral("select 1 from TABMENS where CODMENSAGEM = :P1"), {codigo})) {
        MostraMensagem00->clear();
        return FalhaCampo(Mensagem00, QStringLiteral("Mensagem não cadastrada."), false, DadosTributarios);
    }
    MostraMensagem00->setText(descricao.trimmed());
    return true;
}

bool TFCdProd::FValidaCsosn()
{
    const QString texto = CodCsosn->text().trimmed();
    if (texto.isEmpty()) {
        // Simples Nacional branches that issue NF-e need a CSOSN.
        const bool exige = UsaNFe() && FCampoExiste(Conexao(), QStringLiteral("PARANFE"), QStringLiteral("CODREGTRIBUT"))
                           && FPrimeiroTexto(Conexao(), QStringLiteral("select CODREGTRIBUT from PARANFE where CODEMPRESA = :P1"),
                                             {LoginContext().CodEmpresa})
                                      .trimmed()
                                  == QLatin1String("1");
        if (exige)
            return FalhaCampo(CodCsosn, QStringLiteral("O campo CSOSN não pode ficar em branco."), false, DadosTributarios);
        return true;
    }
    const QString codigo = ZeroEsquerda(texto, 4);
    if (!TCSOSNDao(Conexao()).FExisteCsosn(codigo))
        return FalhaCampo(CodCsosn, QStringLiteral("Código de CSOSN não cadastrado."), true, DadosTributarios);
    CodCsosn->setText(codigo);
    return true;
}

bool TFCdProd::FValidaPisCofins()
{
    const TFalhaTributo f = FVerificaPisCofins(CstPis->text(), CstCofins->text(), ckPisSt->isChecked(),
                                               ckCofinsSt->isChecked(), AliqPis->Valor(), AliqCofins->Valor());
    if (f.mensagem.isEmpty())
        return true;
    return FalhaCampo(findChild<QWidget*>(f.campo), f.mensagem, false, DadosTributarios);
}

bool TFCdProd::FValidaCfop(QLineEdit* campo, const QString& inicio)
{
    const QString cfop = campo->text().trimmed();
    if (FPrimeiroValor(Conexao(), QStringLiteral(" Select Count(CFOP) As Total From CFOP Where CFOP = :P1 "), {cfop}).toInt()
        == 0)
        return FalhaCampo(campo,
                          QStringLiteral("A Natureza de Operação \"") + cfop
                              + QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. \rFavor "
                                               "utilizar uma natureza de operação que já esteja cadastrada."),
                          false, DadosTributarios);
    if (!cfop.startsWith(inicio))
        return FalhaCampo(campo,
                          inicio == QLatin1String("5")
                              ? QStringLiteral("CFOP para dentro do estado, o campo deve começar com 5.")
                              : QStringLiteral("CFOP para fora do estado, o campo deve começar com 6."),
                          false, DadosTributarios);
    return true;
}

void TFCdProd::CarregaIcmsEmpresa(const QString& codProd)
{
    m_icmsEmpresa.clear();
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) != QLatin1String("S"))
        return;
    TQueryBdeDbExpress q(Conexao());
    q.SQL().SetText(QStringLiteral("select * from TRIBUTACAOICMSEMPRESA where CODPROD = :PCodProd order by CODEMPRESA"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap l;
        for (const char* c : {"CODEMPRESA", "ALIQICMS", "BASEICMS", "ALIQICMSECF", "SUBSTRIB", "CODCLASFIS"})
            l.insert(QString::fromLatin1(c), q.FieldByName(QString::fromLatin1(c)).Value());
        m_icmsEmpresa << l;
    }
}
