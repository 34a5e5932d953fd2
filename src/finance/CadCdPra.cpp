/*
 * Runs the payment-terms register over the CONDPAG table. The constructor builds the fields in
 * groups, each bound to a column and given a validation lambda, then sets visibility and the
 * register's settings. AjustaGrupos is the central switch: the condition radio, a fixed due day,
 * the integration type and EmUso decide which fields are enabled, shown or zeroed. MostraRegistro
 * turns a row into radios and code lists, and PGravaCampos writes back the columns those widgets
 * stand for and nulls the unused ones. PodeConfirmar and PodeExcluir guard saving and deleting.
 */
#include "finance/CadCdPra.h"
#include "finance/ConsultasCadCdPra.h"
#include "finance/RegrasCdPra.h"

#include "core/CondicaoAVista.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/SemSinal.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/ListasBancarias.h"
#include "core/ui/InicioDaMascara.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

// Set only at the end of the constructor. Being a QPointer, it becomes null when the form is
// destroyed.
QPointer<TCadCdPra> CadCdPra;

// Order matters: the Declara methods create every widget first, because AjustaVisibilidade hides
// some of them and reads the integration widgets. DefineCadastro fills the table name, key and
// messages before Prepara runs.
TCadCdPra::TCadCdPra(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadCdPra"));
    setWindowTitle(QStringLiteral("Cadastro de Prazos de Pagamento"));
    DeclaraPrazos();
    DeclaraCobranca();
    DeclaraIntegracao();
    AjustaVisibilidade();
    DefineCadastro();
    Prepara();
    CadCdPra = this;
}

// A new query object on the form's current connection for each call, so no query state is kept
// between validations.
TConsultasCadCdPra TCadCdPra::Consultas() const
{
    return TConsultasCadCdPra(Conexao());
}

// Builds a numeric field of fixed width 60 with the given digits, decimals and validator. It
// registers the field through Campo and then fetches the created edit by the same name, so each
// name must be unique on the form.
TEditNumerico* TCadCdPra::NumericoCdPra(const QString& rotulo, const QString& nome, const QString& coluna, int casas,
                                        int tamanho, std::function<bool()> valida, bool novaLinha)
{
    TDefCampo d(rotulo, nome, coluna);
    d.Tamanho(tamanho).Largura(60).Numerico(casas).Valida(std::move(valida));
    if (novaLinha)
        d.NovaLinha();
    Campo(d);
    return EditNumerico(nome);
}

// The radio group is created on the fields panel, and its button group is returned through botoes
// so that later code can read checkedId. Coloca is given no label, because the group box shows its
// own title.
QGroupBox* TCadCdPra::GrupoCdPra(const char* nome, const QString& titulo, QButtonGroup*& botoes,
                                 const QStringList& itens, bool novaLinha)
{
    auto* caixa = CriaGrupoRadio(QString::fromLatin1(nome), titulo, itens, PainelCampos(), botoes);
    Coloca(nullptr, caixa, novaLinha);
    return caixa;
}

// Creates a label plus a code/description pair and returns the code edit. The pair and the label
// are returned by reference so that AjustaGrupos and MostraBancos can hide them later. The label's
// buddy is the code edit, so its mnemonic moves focus there.
QLineEdit* TCadCdPra::ConsultaCdPra(const QString& rotulo, const char* codigo, const char* lista, int tamanho,
                                    TCodigoDescricao*& caixa, QLabel*& etiqueta)
{
    etiqueta = new QLabel(rotulo, PainelCampos());
    caixa = FCriaCodigoDescricao(PainelCampos(), codigo, lista, tamanho, 0, 160);
    caixa->AbreListaComEnter();
    etiqueta->setBuddy(caixa->Codigo());
    Coloca(etiqueta, caixa);
    return caixa->Codigo();
}

// Code, descriptions, the condition and its terms and percentages.
void TCadCdPra::DeclaraPrazos()
{
    // The key column; its size of 3 matches LarguraChave in DefineCadastro.
    CodPrazo = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodPrazo"), QStringLiteral("CODPRAZO"))
                         .Tamanho(3).Largura(50).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(20).Largura(200).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descricao não pode ficar em branco!")));
    DescPriVenc = Campo(TDefCampo(QStringLiteral("Desc. 1º Venc."), QStringLiteral("DescPriVenc"),
                                  QStringLiteral("DESCPRIVENC"))
                            .Tamanho(15).Largura(130));
    DescPriVenc->setToolTip(QStringLiteral("Descrição do Primeiro Vencimento (Opcional)"));

    // Button ids follow the list order: 0 is Prazos and 1 is Parcelas. AjustaGrupos and
    // MostraRegistro rely on id 1 meaning Parcelas.
    rgCondicao = GrupoCdPra("rgCondicao", QStringLiteral("Condições de Pagamento"), m_condicao,
                       {QStringLiteral("Prazos"), QStringLiteral("Parcelas")}, true);
    connect(m_condicao, &QButtonGroup::idClicked, this, [this](int) { AjustaGrupos(); });

    // Checked only while visible and enabled; AjustaGrupos enables it only under Parcelas. Accepts
    // values from 0 to 650, so 651 is refused.
    NumParcelas = NumericoCdPra(QStringLiteral("Nº Parcelas"), QStringLiteral("NumParcelas"), QStringLiteral("NUMPARCELAS"),
                           0, 3, [this] {
                               if (!Visivel(NumParcelas))
                                   return true;
                               if (!NaoNegativo(NumParcelas, QStringLiteral("Número de parcelas")))
                                   return false;
                               if (NumParcelas->Valor() > 650)
                                   return Recusa(NumParcelas,
                                                 QStringLiteral("Número de parcelas não pode ser maior que 650."), false);
                               return true;
                           });
    // The number of instalments takes no minus sign.
    PIgnoraSinal(NumParcelas);
    // Seven term fields, PRAZO1 to PRAZO7, each checked by ValidaPrazo with its zero-based index.
    // Only the first one starts a new line.
    for (int i = 0; i < 7; ++i)
        Prazo[i] = NumericoCdPra(QStringLiteral("Prazo %1").arg(i + 1), QStringLiteral("Prazo%1").arg(i + 1),
                            QStringLiteral("PRAZO%1").arg(i + 1), 0, 4, [this, i] { return ValidaPrazo(i); }, i == 0);
    // QString::arg replaces %1 and leaves the first % alone, so i = 0 gives the label "%1",
    // matching the "%1" headings in ColunasLista. Two decimals, width 5.
    for (int i = 0; i < 7; ++i)
        Percent[i] = NumericoCdPra(QStringLiteral("%%1").arg(i + 1), QStringLiteral("Percent%1").arg(i + 1),
                              QStringLiteral("PERCENT%1").arg(i + 1), 2, 5, [this, i] { return ValidaPercent(i); },
                              i == 0);

}

// Payment form, due day, charges, the flags, the kind of sale and of integration.
void TCadCdPra::DeclaraCobranca()
{
    // An empty code is accepted. Otherwise the code is trimmed, left-padded with zeros and written
    // back to the edit before the lookup, so "5" becomes "05" and is then checked with
    // FormaExiste.
    CodForma = Campo(TDefCampo(QStringLiteral("Forma Pgto"), QStringLiteral("CodForma"), QStringLiteral("CODFORMA"))
                         .Tamanho(2).Largura(40).NovaLinha().Valida([this] {
                             const QString f = CodForma->text().trimmed();
                             if (!Visivel(CodForma) || f.isEmpty())
                                 return true;
                             CodForma->setText(f.rightJustified(2, QLatin1Char('0')));
                             if (!Consultas().FormaExiste(CodForma->text()))
                                 return Recusa(CodForma, QStringLiteral("Código não cadastrado"));
                             return true;
                         }));
    // Accepts 0 to 31. On acceptance it reruns AjustaGrupos, so a nonzero day at once disables and
    // zeroes the seven terms and percentages.
    NumDiaVencer = NumericoCdPra(QStringLiteral("Vencer Dia:"), QStringLiteral("NumDiaVencer"), QStringLiteral("VENCERNODIA"),
                            0, 2, [this] {
                                if (!Visivel(NumDiaVencer))
                                    return true;
                                if (!NaoNegativo(NumDiaVencer, QStringLiteral("\"Vencer Dia\""))
                                    || !AteTrintaUm(NumDiaVencer, QStringLiteral("\"Vencer Dia\"")))
                                    return false;
                                AjustaGrupos();
                                return true;
                            });
    // Same 0 to 31 range as the due day, skipped while hidden or disabled.
    Carencia = NumericoCdPra(QStringLiteral("Carência:"), QStringLiteral("Carencia"), QStringLiteral("CARENCIA"), 0, 2, [this] {
        return !Visivel(Carencia)
               || (NaoNegativo(Carencia, QStringLiteral("Carência")) && AteTrintaUm(Carencia, QStringLiteral("Carência")));
    });
    // No visibility test here, because NaoNegativo itself passes hidden or disabled edits.
    AumentoPreco1 = NumericoCdPra(QStringLiteral("Encargos(%)"), QStringLiteral("AumentoPreco1"),
                             QStringLiteral("AUMENTOPRECO1"), 2, 7,
                             [this] { return NaoNegativo(AumentoPreco1, QStringLiteral("Encargos(%)")); });
    AumentoPreco1->setToolTip(QStringLiteral("(Aumento em cima do preço de tabela)"));
    PercAutorizado = NumericoCdPra(QStringLiteral("Autoriz(%)"), QStringLiteral("PercAutorizado"),
                              QStringLiteral("PERCAUTORIZADO"), 2, 7,
                              [this] { return NaoNegativo(PercAutorizado, QStringLiteral("Autoriz(%)")); });
    PercPerda = NumericoCdPra(QStringLiteral("Perda(%)"), QStringLiteral("PercPerda"), QStringLiteral("PERCPERDA"), 2, 7,
                         [this] { return NaoNegativo(PercPerda, QStringLiteral("Perda(%)")); });
    TxEmissaoBoleto = NumericoCdPra(QStringLiteral("R$ Emis Boleto"), QStringLiteral("TxEmissaoBoleto"),
                               QStringLiteral("TXEMISSAOBOLETO"), 2, 7,
                               [this] { return NaoNegativo(TxEmissaoBoleto, QStringLiteral("R$ Emis Boleto")); });

    // Plain check boxes bound to their columns through TDefCaixa; the first and the fourth start
    // new lines.
    ckGeraLancCH = Caixa(TDefCaixa(QStringLiteral("Gera Lançamento de Cheques"), QStringLiteral("ckGeraLancCH"),
                                   QStringLiteral("GERALANCCH"))
                             .NovaLinha());
    cbMudaPrazoMedio = Caixa(TDefCaixa(QStringLiteral("Validar Prazo Desprezando % Desconto"),
                                       QStringLiteral("cbMudaPrazoMedio"), QStringLiteral("MUDAPRAZOMEDIO")));
    cbUtilizaConvenio = Caixa(TDefCaixa(QStringLiteral("Condição Pgto Vinculada à um Convênio"),
                                        QStringLiteral("cbUtilizaConvenio"), QStringLiteral("UTILIZACONVENIO")));
    GerarCxaTotal = Caixa(TDefCaixa(QStringLiteral("Gerar Caixa com Valor Total"), QStringLiteral("GerarCxaTotal"),
                                    QStringLiteral("GERARCXATOTAL"))
                              .NovaLinha());
    UtilizaLC = Caixa(TDefCaixa(QStringLiteral("Utilizado na Liberação de Crédito"), QStringLiteral("UtilizaLC"),
                                QStringLiteral("LIBCREDITO")));
    // Ids 0 to 3 in the order shown. PodeConfirmar treats 2 and 3 as the financing kinds, and the
    // checked id is saved unchanged in TIPOVENDA.
    TipoVenda = GrupoCdPra("TipoVenda", QStringLiteral("Tipo de Venda:"), m_tipoVenda,
                      {QStringLiteral("À Vista"), QStringLiteral("À Prazo"), QStringLiteral("Financiamento Loja"),
                       QStringLiteral("Financeiras")},
                      true);
    // Ids 0 Bancos, 1 Caixa, 2 Receber, 3 Rec. Parc. Única. The column TIPOINTEGRACAO stores id +
    // 1.
    rgTipoIntegracao = GrupoCdPra("rgTipoIntegracao", QStringLiteral("Tipo de integração"), m_integracao,
                             {QStringLiteral("Bancos"), QStringLiteral("Caixa"), QStringLiteral("Receber"),
                              QStringLiteral("Rec. Parc. Única")},
                             true);
    connect(m_integracao, &QButtonGroup::idClicked, this, [this](int) { AjustaGrupos(); });
    // Has no column name, so the generic binding neither loads nor saves it; MostraRegistro reads
    // DIASCOMPENSACAO and PGravaCampos writes it.
    DiasCompensacao = NumericoCdPra(QStringLiteral("Dias p/ Compensação"), QStringLiteral("DiasCompensacao"), QString(), 0, 5,
                               [this] {
                                   return !Visivel(DiasCompensacao)
                                          || NaoNegativo(DiasCompensacao, QStringLiteral("Dias p/ Compensação"));
                               });
}

// Bank, agency and account of the bank integration, each typed or chosen
// in its list; the agencies follow the bank and the accounts the agency.
void TCadCdPra::DeclaraIntegracao()
{
    // The cash account of the cash integration, typed on "99.99.999" or
    // chosen among the 7-digit credit accounts.
    ContaCxa = ConsultaCdPra(QStringLiteral("Conta Caixa"), "ContaCxa", "MostraCx", 9, m_caixa, m_rotuloCaixa);
    // Every position requires a digit, and '_' marks the blanks.
    ContaCxa->setInputMask(QStringLiteral("00.00.000;_"));
    ContaCxa->setProperty("SemLiterais", true);
    ContaCxa->installEventFilter(new TInicioDaMascara(ContaCxa));
    // Added with an empty column, so PGravaCampos writes CONTACX itself. An empty or hidden field
    // passes; anything else must be a valid cash credit account.
    AdicionaCampo(ContaCxa, QString(), false, [this] {
        const QString c = TextoEdit(ContaCxa);
        if (!Visivel(ContaCxa) || c.isEmpty())
            return true;
        if (!Consultas().ContaCaixaCreditoValida(c))
            return Recusa(ContaCxa, QStringLiteral("Conta Caixa Não Cadastrada ou Inválida!"));
        return true;
    });

    // Bank, agency and account are bound to CODBANCO, CODAGEN and CONTA, each with its own
    // validator.
    CodBanco = ConsultaCdPra(QStringLiteral("Banco"), "CodBanco", "MostraBanco", 4, m_banco, m_rotuloBanco);
    AdicionaCampo(CodBanco, QStringLiteral("CODBANCO"), false, [this] { return ValidaBanco(); });
    CodAgen = ConsultaCdPra(QStringLiteral("Agência"), "CodAgen", "MostraAgencia", 5, m_agencia, m_rotuloAgencia);
    AdicionaCampo(CodAgen, QStringLiteral("CODAGEN"), false, [this] { return ValidaAgencia(); });
    Conta = ConsultaCdPra(QStringLiteral("Conta"), "Conta", "MostraConta", 15, m_conta, m_rotuloConta);
    AdicionaCampo(Conta, QStringLiteral("CONTA"), false, [this] { return ValidaConta(); });
    // These digit counts match the zero padding used by ValidaBanco (4) and ValidaAgencia (5).
    m_banco->DigitosCodigo = 4;
    m_agencia->DigitosCodigo = 5;
    // A chain: a new bank code reloads the agencies of that bank, and a new agency code reloads
    // that agency's accounts.
    connect(m_banco, &TCodigoDescricao::CodigoMudou, this, [this] { CarregaAgencias(); });
    connect(m_agencia, &TCodigoDescricao::CodigoMudou, this, [this] { CarregaContas(); });

}

// Reads the integration setting once, at construction. LimpaCampos, AjustaGrupos, MostraRegistro
// and PGravaCampos reuse this stored value.
void TCadCdPra::AjustaVisibilidade()
{
    IntegracaoHabilitada = Consultas().IntegracaoHabilitada();
    rgTipoIntegracao->setVisible(IntegracaoHabilitada);
    ckGeraLancCH->setVisible(IntegracaoHabilitada);
    const bool vd2 = LoginContext().Sistema == QLatin1String("VD2");
    // The labels of these two fields are not kept in members, so they are found by their text on
    // the panel; both the labels and the edits show only under the VD2 system.
    for (QLabel* l : PainelCampos()->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Autoriz(%)") || l->text() == QLatin1String("Perda(%)"))
            l->setVisible(vd2);
    PercAutorizado->setVisible(vd2);
    PercPerda->setVisible(vd2);

    // The at-sight term every database has.
    GaranteCondicaoAVista(Conexao());

}

// Sets the table, key and search columns, the messages of the generic register, and the layouts of
// the printed list and the grid.
void TCadCdPra::DefineCadastro()
{
    NomeTabela = QStringLiteral("CONDPAG");
    OrdemChave = QStringLiteral("CODPRAZO");
    OrdemPesquisa = QStringLiteral("DESCRICAO");
    CampoBusca = QStringLiteral("DESCRICAO");
    NomeIntegracao = QStringLiteral("CondPag");
    LarguraChave = 3;
    ChaveInteira = true;
    PropoeCodigoNaInclusao = true;
    ExcluiNaGrade = true;
    MsgTabelaVazia = QStringLiteral("Não existe nenhum prazo cadastrado!");
    MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!");
    MsgChaveInvalida = QStringLiteral("Este campo deve ser numérico!");
    MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!");
    MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!");
    MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste prazo de pagamento?");
    TituloLista = QStringLiteral("Relatorio Prazo de Pagamento");
    // Each entry is a heading and its start column in the printed line, which is 160 wide.
    ColunasLista = {QStringLiteral("Codigo,000; Descricao,005; Prazo1,027; %1,036; Prazo2,043; %2,053; Prazo3,061; "
                                   "%3,070; Prazo4,077; %4,087; Prazo5,094; %5,103; Prazo6,108; %6,120; Prazo7,125; "
                                   "%7,136; Encargos,141")};
    LarguraLista = 160;
    NomeGrade = QStringLiteral("GridPrazos");
    // The grid gets 17 columns: description, code, the seven terms, the seven percentages and the
    // charges. TitulosGrade is kept parallel, one title for each column.
    ColunasGrade = {QStringLiteral("DESCRICAO"), QStringLiteral("CODPRAZO")};
    TitulosGrade = {QStringLiteral("Descrição"), QStringLiteral("Código do Prazo")};
    for (int i = 1; i <= 7; ++i) {
        ColunasGrade << QStringLiteral("PRAZO%1").arg(i);
        TitulosGrade << QStringLiteral("Prazo %1").arg(i);
    }
    for (int i = 1; i <= 7; ++i) {
        ColunasGrade << QStringLiteral("PERCENT%1").arg(i);
        TitulosGrade << QStringLiteral("Percentual %1").arg(i);
    }
    ColunasGrade << QStringLiteral("AUMENTOPRECO1");
    TitulosGrade << QStringLiteral("Encargos");
}

// A field counts only when it is enabled and would be visible with the form. isVisibleTo lets
// validation work before the form is shown; disabled or hidden fields skip their checks.
bool TCadCdPra::Visivel(QWidget* w) const { return w->isEnabled() && w->isVisibleTo(const_cast<TCadCdPra*>(this)); }

// Passes hidden fields and values of zero or more; otherwise refuses with the field name in the
// message.
bool TCadCdPra::NaoNegativo(TEditNumerico* edit, const QString& nome)
{
    if (!Visivel(edit) || edit->Valor() >= 0)
        return true;
    return Recusa(edit, nome + QStringLiteral(" não pode ser menor que zero."), false);
}

bool TCadCdPra::AteTrintaUm(TEditNumerico* edit, const QString& nome)
{
    if (!Visivel(edit) || edit->Valor() <= 31)
        return true;
    return Recusa(edit, nome + QStringLiteral(" não pode ser maior que 31."), false);
}

// Collects terms 1 to i+1 and has FConferePrazo judge term i against the earlier ones; validating
// Prazo3 passes three values with i = 2. On any rejection, both the term and its percentage are
// zeroed. The AnteriorZero outcome warns and moves focus to Prazo1 instead of the current field.
bool TCadCdPra::ValidaPrazo(int i)
{
    TEditNumerico* e = Prazo[i];
    if (!Visivel(e))
        return true;
    if (!NaoNegativo(e, QStringLiteral("Prazo %1").arg(i + 1)))
        return false;
    QList<double> prazos;
    for (int k = 0; k <= i; ++k)
        prazos << Prazo[k]->Valor();
    const TConferenciaPrazo r = FConferePrazo(prazos, i);
    if (r.Fim == TConferenciaPrazo::Aceita)
        return true;
    e->SetValor(0);
    Percent[i]->SetValor(0);
    if (r.Fim == TConferenciaPrazo::AnteriorZero) {
        MsgAviso(r.Mensagem);
        Foca(Prazo[0]);
        return false;
    }
    return Recusa(e, r.Mensagem, false);
}

// Percentage 1 is exempt, since term 1 may be zero. For the others, a nonzero percentage needs a
// nonzero term at the same index: Percent2 = 50 with Prazo2 = 0 is zeroed, a warning is shown and
// focus goes to Prazo1.
bool TCadCdPra::ValidaPercent(int i)
{
    TEditNumerico* e = Percent[i];
    if (!Visivel(e))
        return true;
    if (!NaoNegativo(e, QStringLiteral("Percentual %1").arg(i + 1)))
        return false;
    if (i > 0 && e->Valor() != 0 && Prazo[i]->Valor() == 0) {
        e->SetValor(0);
        MsgAviso(QStringLiteral("O Prazo De Um Percentual Deve Ser Diferente de Zero !(Exceto Percentual 1)"));
        Foca(Prazo[0]);
        return false;
    }
    return true;
}

// Does nothing while Descricao is disabled. Terms are enabled only under Prazos with no fixed due
// day and EmUso false. When Parcelas or a due day rules them out, their values are also zeroed:
// NumDiaVencer = 10 clears all fourteen fields. EmUso alone only disables them and keeps the
// values.
void TCadCdPra::AjustaGrupos()
{
    if (!Descricao->isEnabled())
        return;
    const bool parcelas = m_condicao->checkedId() == 1;
    const bool diaFixo = NumDiaVencer->Valor() > 0;
    const bool prazos = !parcelas && !diaFixo;
    for (int i = 0; i < 7; ++i) {
        Prazo[i]->setEnabled(prazos && !EmUso);
        Percent[i]->setEnabled(prazos && !EmUso);
        if (!prazos) {
            Prazo[i]->SetValor(0);
            Percent[i]->SetValor(0);
        }
    }
    // The number of instalments ignores EmUso and is zeroed whenever Prazos is chosen.
    NumParcelas->setEnabled(parcelas);
    if (!parcelas)
        NumParcelas->SetValor(0);
    NumDiaVencer->setEnabled(!EmUso);
    Carencia->setEnabled(!EmUso);
    // Compensation days apply to Receber and Rec. Parc. Única (ids 2 and 3), the cash account to
    // Caixa (1) and the bank fields to Bancos (0). All of them stay hidden when integration is
    // off.
    const int integracao = m_integracao->checkedId();
    const bool compensacao = IntegracaoHabilitada && (integracao == 2 || integracao == 3);
    DiasCompensacao->setVisible(compensacao);
    if (!compensacao)
        DiasCompensacao->SetValor(0);
    for (QWidget* w : std::initializer_list<QWidget*>{m_rotuloCaixa, m_caixa})
        w->setVisible(IntegracaoHabilitada && integracao == 1);
    MostraBancos(IntegracaoHabilitada && integracao == 0);
}

// Shows or hides the three bank-integration labels and their three code lists together.
void TCadCdPra::MostraBancos(bool mostra)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_rotuloBanco, m_banco, m_rotuloAgencia, m_agencia, m_rotuloConta,
                                                      m_conta})
        w->setVisible(mostra);
}

// Fills the bank list, then selects whatever code is currently typed in CodBanco.
void TCadCdPra::CarregaBancos()
{
    PCarregaBancos(m_banco, Conexao());
    m_banco->SetCodigo(CodBanco->text());
}

// Agencies are loaded with the raw bank text, without the zero padding that ValidaBanco applies.
void TCadCdPra::CarregaAgencias()
{
    PCarregaAgencias(m_agencia, Conexao(), CodBanco->text());
    m_agencia->SetCodigo(CodAgen->text());
}

void TCadCdPra::CarregaContas()
{
    PCarregaContasBancarias(m_conta, Conexao(), CodBanco->text(), CodAgen->text());
    // The blocker silences m_conta's signals only while the stored account code is selected, so
    // this programmatic selection emits nothing.
    const QSignalBlocker bloqueio(m_conta);
    m_conta->SetCodigo(Conta->text());
}

bool TCadCdPra::BancoValido()
{
    return FBancoExiste(Conexao(), CodBanco->text());
}

bool TCadCdPra::AgenciaValida()
{
    return FAgenciaExiste(Conexao(), CodBanco->text(), CodAgen->text());
}

// An empty or hidden bank passes. Otherwise the code is padded to 4 digits ("1" becomes "0001")
// and set in the list before BancoValido checks CodBanco.
bool TCadCdPra::ValidaBanco()
{
    const QString banco = CodBanco->text().trimmed();
    if (!Visivel(CodBanco) || banco.isEmpty())
        return true;
    m_banco->SetCodigo(banco.rightJustified(4, QLatin1Char('0')));
    if (!BancoValido())
        return Recusa(CodBanco, QStringLiteral("Banco Inválido !"));
    return true;
}

// Same pattern as ValidaBanco with 5 digits; the agency is checked together with the bank code.
bool TCadCdPra::ValidaAgencia()
{
    const QString agencia = CodAgen->text().trimmed();
    if (!Visivel(CodAgen) || agencia.isEmpty())
        return true;
    m_agencia->SetCodigo(agencia.rightJustified(5, QLatin1Char('0')));
    if (!AgenciaValida())
        return Recusa(CodAgen, QStringLiteral("Agência Inválida !"));
    return true;
}

// Checks in order: the bank and agency pair must exist, then the account under the padded bank and
// agency codes. The account's company must be set and must be either "ZZ" or the logged-in
// company. A different company only informs the user and refuses.
bool TCadCdPra::ValidaConta()
{
    const QString conta = Conta->text().trimmed();
    if (!Visivel(Conta) || conta.isEmpty())
        return true;
    if (!AgenciaValida())
        return Recusa(Conta, QStringLiteral("Conta Inválida !"));
    const TConsultasCadCdPra::TContaBancaria bancaria =
        Consultas().ContaBancaria(CodBanco->text().trimmed().rightJustified(4, QLatin1Char('0')),
                                  CodAgen->text().trimmed().rightJustified(5, QLatin1Char('0')), conta);
    if (!bancaria.Achou)
        return Recusa(Conta, QStringLiteral("Conta Inválida !"));
    const QString empresa = bancaria.Empresa;
    if (empresa.isEmpty())
        return Recusa(Conta, QStringLiteral("A Empresa desta Conta não foi inicializada !"), false);
    if (empresa != QLatin1String("ZZ") && empresa != LoginContext().CodEmpresa) {
        MsgInformacao(QStringLiteral("A Empresa desta Conta é diferente da Empresa atual !"));
        Foca(Conta);
        return false;
    }
    return true;
}

// After the base clears the fields, the radios go back to their first items (Prazos, À Vista,
// Bancos). Because Bancos is id 0, the bank fields are shown whenever integration is on.
void TCadCdPra::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    EmUso = false;
    EscolheRadio(m_condicao, 0);
    EscolheRadio(m_tipoVenda, 0);
    EscolheRadio(m_integracao, 0);
    DiasCompensacao->setVisible(false);
    m_rotuloCaixa->setVisible(false);
    m_caixa->setVisible(false);
    MostraBancos(IntegracaoHabilitada);
}

// The radio groups and the four code lists follow the edit state. Enabling also loads the banks
// and the cash accounts and then runs AjustaGrupos, so the enabled fields match the record.
void TCadCdPra::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    for (QWidget* w : {rgCondicao, TipoVenda, rgTipoIntegracao})
        w->setEnabled(habilita);
    for (TCodigoDescricao* c : {m_banco, m_agencia, m_conta, m_caixa})
        c->Lista()->setEnabled(habilita);
    if (habilita) {
        CarregaBancos();
        // The codes as the mask shows them, so that the list finds the typed one.
        PCarregaListaCodigo(m_caixa, Conexao(), TConsultasCadCdPra::SqlContasCaixaCredito(), {});
        m_caixa->SetCodigo(ContaCxa->text());
        AjustaGrupos();
    }
}

// Returns when the table is empty. The condition radio is derived from the data: NUMPARCELAS of 1
// or more selects Parcelas, otherwise Prazos.
void TCadCdPra::MostraRegistro()
{
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    auto texto = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
    EscolheRadio(m_condicao, t.FieldByName(QStringLiteral("NUMPARCELAS")).AsInteger() >= 1 ? 1 : 0);
    const TField& venda = t.FieldByName(QStringLiteral("TIPOVENDA"));
    // A null TIPOVENDA is passed as -1 instead of a button id.
    EscolheRadio(m_tipoVenda, venda.IsNull() ? -1 : venda.AsInteger());
    // Undoes the +1 used when saving: a stored 3 selects id 2 (Receber), and a stored 0 gives -1.
    EscolheRadio(m_integracao, t.FieldByName(QStringLiteral("TIPOINTEGRACAO")).AsInteger() - 1);
    DiasCompensacao->SetValor(t.FieldByName(QStringLiteral("DIASCOMPENSACAO")).AsInteger());
    m_caixa->SetCodigo(texto("CONTACX"));
    m_banco->SetCodigo(texto("CODBANCO"));
    m_agencia->SetCodigo(texto("CODAGEN"));
    m_conta->SetCodigo(texto("CONTA"));
    MostraBancos(IntegracaoHabilitada && m_integracao->checkedId() == 0);
    // Read last, for the record just shown. AjustaGrupos and PodeExcluir rely on it.
    EmUso = FPrazoEmUso(texto("CODPRAZO"));
}

bool TCadCdPra::FPrazoEmUso(const QString& codPrazo) const
{
    return Consultas().PrazoEmUso(codPrazo);
}

// The base writes the bound columns first, and this method then overrides them. A nonzero due day
// forces all seven terms and percentages to zero in the row, whatever the edits hold.
void TCadCdPra::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    if (NumDiaVencer->Valor() != 0)
        for (int i = 1; i <= 7; ++i) {
            t.FieldByName(QStringLiteral("PRAZO%1").arg(i)).SetAsInteger(0);
            t.FieldByName(QStringLiteral("PERCENT%1").arg(i)).SetAsFloat(0);
        }
    // The checked id is saved unchanged, so -1 is stored when no button is checked.
    t.FieldByName(QStringLiteral("TIPOVENDA")).SetAsInteger(m_tipoVenda->checkedId());
    const int integracao = m_integracao->checkedId();
    t.FieldByName(QStringLiteral("TIPOINTEGRACAO")).SetAsInteger(integracao + 1);
    // Saved only for Receber and Rec. Parc. Única; every other integration type stores 0.
    t.FieldByName(QStringLiteral("DIASCOMPENSACAO"))
        .SetAsInteger(integracao == 2 || integracao == 3 ? int(DiasCompensacao->Valor()) : 0);
    // CONTACX is kept only for the cash integration with a typed account; otherwise it is nulled.
    const QString conta = TextoEdit(ContaCxa);
    if (integracao == 1 && !conta.isEmpty())
        t.FieldByName(QStringLiteral("CONTACX")).SetAsString(conta);
    else
        t.FieldByName(QStringLiteral("CONTACX")).SetValue(QVariant());
    // Bank, agency and account are kept by the bank integration only.
    const QString bancos[][2] = {{QStringLiteral("CODBANCO"), CodBanco->text().trimmed()},
                                 {QStringLiteral("CODAGEN"), CodAgen->text().trimmed()},
                                 {QStringLiteral("CONTA"), Conta->text().trimmed()}};
    // An empty code is also nulled, and so is every code when integration is off.
    for (const auto& b : bancos)
        if (integracao != 0 || !IntegracaoHabilitada || b[1].isEmpty())
            t.FieldByName(b[0]).SetValue(QVariant());
}

// The seven percentages must add up to 0 or to 100 within 0.001. For example, 33.33 three times
// gives 99.99 and is refused, while 33.33 + 33.33 + 33.34 passes.
bool TCadCdPra::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    double soma = 0;
    for (TEditNumerico* p : Percent)
        soma += p->Valor();
    if (soma > 0 && std::abs(soma - 100.0) > 0.001) {
        MsgAviso(QStringLiteral("Percentuais não totalizam 100%!"));
        Foca(Percent[0]);
        return false;
    }
    // The agreement flag cannot be combined with the sale types with ids 2 or 3.
    const int venda = m_tipoVenda->checkedId();
    if (cbUtilizaConvenio->isChecked() && (venda == 2 || venda == 3)) {
        MsgAviso(QStringLiteral("Não é possível vincular a condição de pagamento a um convênio\n"
                                "quando o tipo de venda for financiamento loja ou financeiras!"));
        return false;
    }
    return true;
}

// A term used by movements cannot be deleted. The code "000" is the at-sight term, and its refusal
// message depends on EmConsulta.
bool TCadCdPra::PodeExcluir()
{
    if (EmUso) {
        MsgInformacao(QStringLiteral("O prazo de pagamento não pode ser alterado ou excluído porque existem movimentos "
                                     "referentes a ele!"));
        return false;
    }
    if (Tabela().FieldByName(QStringLiteral("CODPRAZO")).AsString() == QLatin1String("000")) {
        MsgAviso(EmConsulta ? QStringLiteral("Cadastro \"À VISTA\" não pode ser excluído!")
                            : QStringLiteral("O Cadastro \"À VISTA\" não pode ser excluído !"));
        return false;
    }
    return true;
}

// Starts the writer with the title, headings and width set in DefineCadastro. EscreveListagem
// walks the table and sends each value with its column and end-of-line flag, then the writer is
// finished.
void TCadCdPra::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TConsultasCadCdPra::EscreveListagem(Tabela(), [&escritor](const QString& texto, int coluna, bool fimLinha) {
        escritor.Coluna(texto, coluna, fimLinha);
    });
    escritor.Finaliza();
}
