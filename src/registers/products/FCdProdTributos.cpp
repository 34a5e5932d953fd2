// Product register: checks of the tax page.
#include "registers/products/FCdProd.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/PesqCst.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Decided by the connection's NF-e environment, through FTipoAmbienteNFe.
bool TFCdProd::UsaNFe() const { return FTipoAmbienteNFe(Conexao()); }

bool TFCdProd::CodClasFisExit2()
{
    QString codigo = CodClasFis->text().trimmed();
    if (codigo.isEmpty()) {
        // Confirmation is detected either by BtOk holding focus or by m_confirmando.
        const bool confirmando = findChild<QPushButton*>(QStringLiteral("BtOk"))->hasFocus() || m_confirmando;
        // An empty classification fails only while confirming, for a type other than "S", with
        // NF-e. Every other empty case passes.
        if (confirmando && TipoProd->text().trimmed() != QLatin1String("S") && UsaNFe()) {
            MsgInformacao(QStringLiteral("O campo classificação fiscal não pode ficar em branco."), QStringLiteral("Alerta"));
            PageProdutos->setCurrentWidget(DadosTributarios);
            return false;
        }
        return true;
    }
    // Only numeric codes are zero-filled ("7" becomes "007"); others are looked up as typed.
    if (FValidaInteiro(codigo))
        codigo = ZeroEsquerda(codigo, 3);
    if (!Consultas().ExisteClassificacao(codigo))
        return FalhaCampo(CodClasFis, QStringLiteral("O campo Classificação Fiscal não cadastrada."), true, DadosTributarios);
    CodClasFis->setText(codigo);
    // An own-production product takes the classification's IPI rate.
    if (!m_confirmando && TipoProd->text().trimmed() == QLatin1String("P")
        && (OpcaoProd == TOpcao::Inclusao || AliqIPI->Valor() + ValorIPI->Valor() == 0))
        AliqIPI->SetValor(Consultas().AliqIpiClassificacao(codigo));
    return true;
}

// Empty or an integer passes. Anything else fails and focus goes to the field on the tax page.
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

// First checks the main CST with the ST box, rate and base; f.campo is the object name of the
// widget to focus. When ICMS by region is on, each segment row is then checked. An index below 0
// means all rows pass; otherwise the failing row's rate or base is brought into view.
bool TFCdProd::FValidaCstIcms()
{
    const TFalhaTributo f =
        FVerificaCstIcms(CodTribut00->text().trimmed(), SubsTrib->isChecked(), AliqIcmsReg00->Valor(), BaseIcmsReg00->Valor());
    if (!f.mensagem.isEmpty()) {
        MsgInformacao(f.mensagem);
        PageProdutos->setCurrentWidget(DadosTributarios);
        if (auto* w = findChild<QWidget*>(f.campo); w && w->isEnabled())
            w->setFocus();
        return false;
    }
    if (!IcmsPorRegiaoAtivo())
        return true;
    QList<TSegmentoIcms> segmentos;
    for (const TSegmentoIcmsTela& s : std::as_const(m_segmentosIcms))
        segmentos << TSegmentoIcms{s.cst->text(), s.aliq->Valor(), s.base->Valor()};
    const TFalhaSegmentoIcms falha = FVerificaSegmentosIcms(segmentos);
    if (falha.indice < 0)
        return true;
    MsgInformacao(falha.mensagem);
    const TSegmentoIcmsTela& s = m_segmentosIcms.at(falha.indice);
    // The cast gives both branches the type QWidget*, since the rate and base fields differ in
    // type.
    MostraCampoTributo(falha.naAliquota ? static_cast<QWidget*>(s.aliq) : s.base);
    return false;
}

bool TFCdProd::CTExit2(bool confirmacao)
{
    // The CST search is offered only outside confirmation. During confirmation an empty code
    // simply fails below.
    if (!confirmacao && CodTribut00->text().trimmed().isEmpty()) {
        if (const TResultadoPesquisa r = FEscolhePesquisa<TFPesqCst>(this, ResultadoPesqCst()); !r.Vazio())
            CodTribut00->setText(r.Codigo);
    }
    const QString texto = CodTribut00->text().trimmed();
    if (texto.isEmpty())
        return FalhaCampo(CodTribut00, QStringLiteral("Código tributário não pode ficar em branco."), false, DadosTributarios);
    // Zero-filled to three, so "60" is checked and stored as "060".
    const QString codigo = ZeroEsquerda(texto, 3);
    if (!Consultas().ExisteCst(codigo))
        return FalhaCampo(CodTribut00, QStringLiteral("Código tributário não cadastrado."), true, DadosTributarios);
    CodTribut00->setText(codigo);
    return true;
}

bool TFCdProd::Mensagem00Exit2() { return MensagemTributariaExit(Mensagem00, MostraMensagem00); }

// Messages and segments share one routine; the flag picks the table, the error text and the
// description lookup.
bool TFCdProd::MensagemTributariaExit(QLineEdit* edit, QLineEdit* mostra) { return CodigoTributarioExit(edit, mostra, false); }

bool TFCdProd::SegmentoExit(QLineEdit* edit, QLineEdit* mostra) { return CodigoTributarioExit(edit, mostra, true); }

// A tax message or segment code: zero-filled, registered, its description shown.
bool TFCdProd::CodigoTributarioExit(QLineEdit* edit, QLineEdit* mostra, bool segmento)
{
    const QString texto = edit->text().trimmed();
    // An empty code passes without clearing its description field.
    if (texto.isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(texto, 3);
    // Written back before the existence check, so even a failing code shows padded ("5" becomes
    // "005").
    edit->setText(codigo);
    // One query object serves both the check and the description.
    const TConsultasCdProd consultas = Consultas();
    if (!(segmento ? consultas.ExisteSegmento(codigo) : consultas.ExisteMensagem(codigo))) {
        mostra->clear();
        return FalhaCampo(edit, segmento ? QStringLiteral("Segmento não cadastrado.") : QStringLiteral("Mensagem não cadastrada."),
                          false, DadosTributarios);
    }
    mostra->setText(segmento ? consultas.DescricaoSegmento(codigo) : consultas.DescricaoMensagem(codigo));
    return true;
}

// Stops at the first failing message, leaving focus on it through FalhaCampo; FValidaSegmentos
// below does the same for segments.
bool TFCdProd::FValidaMensagens()
{
    for (const auto& [edit, mostra] : std::as_const(m_mensagensTributos))
        if (!MensagemTributariaExit(edit, mostra))
            return false;
    return true;
}

bool TFCdProd::FValidaSegmentos()
{
    for (const auto& [edit, mostra] : std::as_const(m_segmentosTributos))
        if (!SegmentoExit(edit, mostra))
            return false;
    return true;
}

bool TFCdProd::IcmsPorRegiaoAtivo() const
{
    return Param(QStringLiteral("PARACAD"), QStringLiteral("ICMSPORREGIAO")) == QLatin1String("S");
}

// With habilita false, only the tax buttons and btIcmsPorEmpresa are disabled; other widgets keep
// their state. With true, the region widgets follow ICMSPORREGIAO. The output ST boxes follow
// SUBSTRIBSAIDA, and each box's pair of percentage fields is enabled only when its box is enabled
// and checked.
void TFCdProd::PHabilitaTributos(bool habilita)
{
    for (QPushButton* b : std::as_const(m_botoesTributos))
        b->setEnabled(habilita);
    btIcmsPorEmpresa->setEnabled(habilita);
    if (!habilita)
        return;
    const bool porRegiao = IcmsPorRegiaoAtivo();
    for (QWidget* w : std::as_const(m_tributosPorRegiao))
        w->setEnabled(porRegiao);
    BtOutrasTribut->setEnabled(porRegiao);
    SbVoltar->setEnabled(true);
    // Output substitution: the boxes follow the setting, each pair its box.
    const bool saida = Param(QStringLiteral("PARACAD"), QStringLiteral("SUBSTRIBSAIDA")) == QLatin1String("S");
    for (QCheckBox* marca : SubstTribut->findChildren<QCheckBox*>()) {
        marca->setEnabled(saida);
        // The suffix is what follows "SubsTribSaida" in the box's name. The box "SubsTribSaida"
        // gives an empty suffix, so it pairs with "PercBaseSubsTribSaida" and
        // "PercIcmsSubsTribSaida", whose labels carry "Lb" in front.
        const QString suf = marca->objectName().mid(QStringLiteral("SubsTribSaida").size());
        for (const QString& nome : {QStringLiteral("PercBaseSubsTribSaida") + suf, QStringLiteral("PercIcmsSubsTribSaida") + suf})
            if (auto* w = SubstTribut->findChild<QWidget*>(nome)) {
                w->setEnabled(marca->isEnabled() && marca->isChecked());
                if (auto* l = SubstTribut->findChild<QLabel*>(QStringLiteral("Lb") + nome))
                    l->setEnabled(w->isEnabled());
            }
    }
    SegmSubTrib->setEnabled(true);
    PercIcmMargemLucro->setEnabled(porRegiao);
    // The internal rate needs the region setting and a positive margin percentage; its segment
    // follows it.
    AliqInternaIcmLucro->setEnabled(porRegiao && PercIcmMargemLucro->Valor() > 0);
    SegmentoIcmLucro->setEnabled(AliqInternaIcmLucro->isEnabled());
    LucroSubsTrib->setEnabled(SubsTrib->isChecked());
}

// Shows the tax page, then walks from the field up to DadosTributarios. A hidden BtOutrasTrib on
// the way is revealed while BtOutrasTribut is hidden. Each ancestor whose grandparent is DadosTrib
// is made DadosTrib's current page. Focus is set only when the field can take it.
void TFCdProd::MostraCampoTributo(QWidget* campo)
{
    PageProdutos->setCurrentWidget(DadosTributarios);
    for (QWidget* w = campo; w && w != DadosTributarios; w = w->parentWidget()) {
        if (w == BtOutrasTrib && BtOutrasTrib->isHidden()) {
            BtOutrasTrib->show();
            BtOutrasTribut->hide();
        }
        if (w->parentWidget() && w->parentWidget()->parentWidget() == DadosTrib)
            DadosTrib->setCurrentWidget(w);
    }
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
}

void TFCdProd::SubstTributShow()
{
    // The region from PARAFAT's REGIAO00 is appended to the checkbox text and to the three labels.
    const QString regiao = Param(QStringLiteral("PARAFAT"), QStringLiteral("REGIAO00"));
    if (auto* m = SubstTribut->findChild<QCheckBox*>(QStringLiteral("SubsTribSaida")))
        m->setText(QStringLiteral("Icms Subs. Tribut. Saída ") + regiao);
    for (const auto& [nome, texto] : {std::pair{"LbPercBaseSubsTribSaida", "% Base ST "},
                                      std::pair{"LbPercIcmsSubsTribSaida", "% Icms ST "},
                                      std::pair{"LbSegmSubTrib", "Segmento ST "}})
        if (auto* l = SubstTribut->findChild<QLabel*>(QString::fromLatin1(nome)))
            l->setText(QString::fromUtf8(texto) + regiao);
}

// Fills each mapped widget from its column by widget type. A number is converted to double, a box
// is checked only on "S", and an edit gets trimmed text; other widget types are skipped. Message
// and segment descriptions are then looked up, and an empty code gives an empty description.
void TFCdProd::MostraTributosExtras(const std::function<QVariant(const QString&)>& valor)
{
    for (const auto& [coluna, campo] : std::as_const(m_colunasTributos)) {
        const QVariant v = valor(coluna);
        if (auto* n = qobject_cast<TEditNumerico*>(campo))
            n->SetValor(v.toDouble());
        else if (auto* m = qobject_cast<QCheckBox*>(campo))
            m->setChecked(v.toString().trimmed() == QLatin1String("S"));
        else if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->setText(v.toString().trimmed());
    }
    const TConsultasCdProd consultas = Consultas();
    for (const auto& [edit, mostra] : std::as_const(m_mensagensTributos))
        mostra->setText(edit->text().isEmpty() ? QString() : consultas.DescricaoMensagem(edit->text()));
    for (const auto& [edit, mostra] : std::as_const(m_segmentosTributos))
        mostra->setText(edit->text().isEmpty() ? QString() : consultas.DescricaoSegmento(edit->text()));
}

// The reverse of MostraTributosExtras. Numbers are stored as values and boxes as "S" or "N". Edits
// are stored trimmed and zero-filled to three, or as an empty string when blank.
void TFCdProd::GravaTributosExtras(QVariantMap& produto) const
{
    for (const auto& [coluna, campo] : std::as_const(m_colunasTributos)) {
        if (auto* n = qobject_cast<TEditNumerico*>(campo))
            produto.insert(coluna, n->Valor());
        else if (auto* m = qobject_cast<QCheckBox*>(campo))
            produto.insert(coluna, m->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        else if (auto* e = qobject_cast<QLineEdit*>(campo))
            // Codes (CST, message, segment) are kept with their zeros.
            produto.insert(coluna, e->text().trimmed().isEmpty() ? QString() : ZeroEsquerda(e->text().trimmed(), 3));
    }
}

bool TFCdProd::FValidaCsosn()
{
    const QString texto = CodCsosn->text().trimmed();
    // An empty CSOSN fails only with NF-e and regime "1"; otherwise it passes.
    if (texto.isEmpty()) {
        // Simples Nacional branches that issue NF-e need a CSOSN.
        const bool exige = UsaNFe() && Consultas().RegimeTributarioNFe() == QLatin1String("1");
        if (exige)
            return FalhaCampo(CodCsosn, QStringLiteral("O campo CSOSN não pode ficar em branco."), false, DadosTributarios);
        return true;
    }
    // Four characters here, unlike the three of the other codes, so "101" becomes "0101".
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
    // f.campo names the widget to focus; FalhaCampo opens the tax page on it.
    return FalhaCampo(findChild<QWidget*>(f.campo), f.mensagem, false, DadosTributarios);
}

// Two checks in order: the CFOP must be registered, then it must start with inicio. "6102" with
// inicio "5" passes the first and fails the second. Any inicio other than "5" gets the
// out-of-state message.
bool TFCdProd::FValidaCfop(QLineEdit* campo, const QString& inicio)
{
    const QString cfop = campo->text().trimmed();
    if (Consultas().QuantidadeCfop(cfop) == 0)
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
    // Cleared first, so with the setting off the list is empty instead of holding another
    // product's rows.
    m_icmsEmpresa.clear();
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) != QLatin1String("S"))
        return;
    m_icmsEmpresa = Consultas().IcmsEmpresa(codProd);
}
