// Display of one customer in the register (every page from its rows).
#include "registers/customers/Cliente.h"
#include "registers/customers/ClienteOftalmologico.h"

#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Query.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/RegrasCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

bool TFCadClie::AbreCliente(const QString& codigo)
{
    return TConsultasCadClie(Conexao()).LinhaCliente(codigo, m_cliente);
}

void TFCadClie::MostraCodigoLookup(TCodigoDescricao* par, const QString& codigo)
{
    par->SetCodigo(codigo.trimmed());
}

void TFCadClie::PMostraDados()
{
    if (!CodClienteExibir.isEmpty()) {
        CodClienteExibir = ZeroEsquerda(CodClienteExibir, 8);
        if (!AbreCliente(CodClienteExibir))
            return;
    }
    if (m_cliente.isEmpty())
        return;
    auto v = [this](const char* coluna) { return m_cliente.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    auto data = [this](const char* coluna) { return m_cliente.value(QString::fromLatin1(coluna)).toDateTime().date(); };
    const QString codigo = v("CODCLIENTE");
    const bool bloqueado = v("CLIBLOQUEADO") == QLatin1String("S");
    const bool desativado = v("ATIVO") == QLatin1String("N");
    Ativo->setVisible(bloqueado || desativado);
    Ativo->setText(bloqueado && desativado ? QStringLiteral("(Bloq./Desat.)")
                   : bloqueado            ? QStringLiteral("(Bloqueado)")
                                          : QStringLiteral("(Desativado)"));
    CodCliente->setText(codigo);
    CliBloqueado->setChecked(bloqueado);
    Desativado->setChecked(desativado);

    {
        const TConsultasCadClie::TComplemento complemento = TConsultasCadClie(Conexao()).Complemento(codigo);
        EnderecoNfe->setText(complemento.EnderecoNfe);
        NumeroNfe->setText(complemento.NumeroNfe);
        ComplementoNfe->setText(complemento.ComplementoNfe);
        const QString& usuario = complemento.Usuario;
        const QDate& lib = complemento.DataLib;
        setProperty("usuarioResponsavel", !usuario.isEmpty() && lib.isValid()
                                              ? QStringLiteral("Usuário responsável:  ") + usuario + QStringLiteral(" - ")
                                                    + lib.toString(QStringLiteral("dd/MM/yyyy"))
                                              : QString());
    }
    Dt_Cadastro->SetData(data("DT_CADASTRO"));
    Dt_ValCad->SetData(data("DT_VALCAD"));
    Nome->setText(v("NOME"));
    NomeFantasia->setText(v("NOMEFANTASIA"));
    Endereco->setText(v("ENDERECO"));
    Bairro->setText(v("BAIRRO"));
    LimiteCredito->SetValor(m_cliente.value(QStringLiteral("LIMITECREDITO")).toDouble());
    PrazoProtesto->SetValor(m_cliente.value(QStringLiteral("PRAZOPROTESTO")).toInt());
    Estado->setText(v("ESTADO"));
    if (UsaDocumentoEletronico)
        MostraCodigoLookup(ParPais, v("CODPAIS"));
    CarregaCidades(ParCidade, v("ESTADO"));
    ParCidade->SetCodigo(v("CODCIDADE"));
    Cep->setText(v("CEP"));
    Fone->setText(v("FONE"));
    Fax->setText(v("FAX"));
    const int operadora = m_cliente.value(QStringLiteral("CODOPCEL")).toInt();
    ParOpCel->SetCodigo(operadora != 0 ? ZeroEsquerda(QString::number(operadora), 3) : QString());
    MalaDiretaEletr->setChecked(v("MALADIRETAELETR") != QLatin1String("N"));
    PrefixCelular->setText(v("PREFIXCELULAR"));
    Celular->setText(v("CELULAR"));
    Contato->setText(v("CONTATO"));
    CodTipoPes->setText(v("PESSOA_FJ"));
    CGCCPF->setMaxLength(18);
    CGCCPF->setText(TRegrasCliente::FormataDocumento(TRegrasCliente::Digitos(v("CGCCPF")), v("PESSOA_FJ") != QLatin1String("F")));
    InscEst->setText(v("INSCEST"));
    InscMun->setText(v("INSCMUNICIPAL"));
    MostraCodigoLookup(ParClasCli, v("CODCLASCLI"));
    MostraCodigoLookup(ParSegmento, v("CODSEGMENTO"));
    MostraCodigoLookup(ParTranspt, v("CODTRANSPT"));
    MostraCodigoLookup(ParVendedor, v("CODVENDEND1"));
    MostraCodigoLookup(ParPrazo, v("CODPRAZO"));
    MostraCodigoLookup(ParTVenda, v("CODTVENDA"));
    MostraCodigoLookup(ParRota, v("CODROTA"));
    EMail->setText(v("EMAIL"));
    HomePage->setText(v("HOMEPAGE"));
    Dt_Nascimento->SetData(data("DT_NASCIMENTO"));
    CodFornec->setText(v("CODFORNEC"));
    Observacao->setPlainText(m_cliente.value(QStringLiteral("OBSERVACAO")).toString());
    CarenciaDebitoPDV->SetValor(m_cliente.value(QStringLiteral("CARENCIADEBITOPDV")).toInt());
    MostraFornecedor->clear();
    if (!CodFornec->text().isEmpty())
        MostraFornecedor->setText(TConsultasCadClie(Conexao()).NomeFornecedor(CodFornec->text()));
    DespesasAcessorias->SetValor(m_cliente.value(QStringLiteral("OUTRASDESPESASNF")).toDouble());
    const QVariant tipo = m_cliente.value(QStringLiteral("TIPOCLIENTE"));
    {
        const QSignalBlocker b(TipoCliente);
        TipoCliente->setText(tipo.isNull() ? QString() : QString::number(tipo.toInt()));
    }
    const int t = tipo.toInt();
    MostraTipoCliente->setCurrentIndex(tipo.isNull() ? 0 : (t >= 1 && t <= 7) ? t : 8);
    RetemPisConfis->setChecked(v("RETEMPISCONFIS") == QLatin1String("S"));
    RetemIss->setChecked(v("RETEMISS") == QLatin1String("S"));
    PrazosLiberados = m_cliente.value(QStringLiteral("PRAZOPGTOLIBERADO")).toString();
    FormasLiberadas = m_cliente.value(QStringLiteral("FORMAPGTOLIBERADO")).toString();
    ProtestarCliente->setChecked(v("PROTESTARCLIENTE") == QLatin1String("S"));
    OptanteSimples->setChecked(v("OPTANTESIMPLES") == QLatin1String("S"));
    EnderecoCob->setText(v("ENDERECOCOB"));
    BairroCob->setText(v("BAIRROCOB"));
    EstadoCob->setText(v("ESTADOCOB"));
    CarregaCidades(ParCidadeCob, v("ESTADOCOB"));
    ParCidadeCob->SetCodigo(v("CODCIDADECOB"));
    CepCob->setText(v("CEPCOB"));
    EnderecoEnt->setText(v("ENDERECOENT"));
    BairroEnt->setText(v("BAIRROENT"));
    EstadoEnt->setText(v("ESTADOENT"));
    CarregaCidades(ParCidadeEnt, v("ESTADOENT"));
    ParCidadeEnt->SetCodigo(v("CODCIDADEENT"));
    CepEnt->setText(v("CEPENT"));
    for (int i = 0; i < 10; ++i)
        EdCampoLivre[i]->setText(m_cliente.value(QStringLiteral("CAMPOLIVRE%1").arg(i + 1)).toString().trimmed());
    GruposProduto = m_cliente.value(QStringLiteral("GRUPOSPRODUTO")).toString().trimmed();
    if (TemCartoes) {
        CartaoCredito1->setText(v("CARTAO1"));
        Bandeira1->setText(v("BANDEIRA1"));
        VencCartao1->setText(v("VENCIMENTO1"));
        LimiteCartao1->SetValor(m_cliente.value(QStringLiteral("LIMITE1")).toDouble());
        CartaoCredito2->setText(v("CARTAO2"));
        Bandeira2->setText(v("BANDEIRA2"));
        VencCartao2->setText(v("VENCIMENTO2"));
        LimiteCartao2->SetValor(m_cliente.value(QStringLiteral("LIMITE2")).toDouble());
    }
    PMostraDadosContatos();
    if (PageCliente->indexOf(DadosOftalmologicos) >= 0)
        DadosOftalmologicos->PMostraDadosOftalmologicos(Conexao(), CodCliente->text().trimmed());
    PMostraContas();
    const bool navega = Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa;
    for (const char* n : {"BtAnterior", "BtProximo"})
        PainelBotoes()->findChild<QPushButton*>(QString::fromLatin1(n))->setEnabled(navega);
    BtImprimir->setEnabled(navega);
    BtFichaCadastral->setEnabled(navega && !codigo.isEmpty());
    if (navega)
        PainelBotoes()->findChild<QPushButton*>(QStringLiteral("BtOk"))->setEnabled(false);
    BtReceitas->setEnabled(navega && BtReceitas->isVisible());
    AtualizaNomeCliente();
}
