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

// Reads the customer's row into m_cliente and returns whether the query found it.
bool TFCadClie::AbreCliente(const QString& codigo)
{
    return TConsultasCadClie(Conexao()).LinhaCliente(codigo, m_cliente);
}

void TFCadClie::MostraCodigoLookup(TCodigoDescricao* par, const QString& codigo)
{
    par->SetCodigo(codigo.trimmed());
}

// With CodClienteExibir set, the code is padded to 8 digits ("123" becomes "00000123") and its row
// is loaded; a failed load leaves the screen unchanged. Without it, the row already in m_cliente
// is shown, as BuscaPorFone loads it first.
void TFCadClie::PMostraDados()
{
    if (!CodClienteExibir.isEmpty()) {
        CodClienteExibir = ZeroEsquerda(CodClienteExibir, 8);
        if (!AbreCliente(CodClienteExibir))
            return;
    }
    if (m_cliente.isEmpty())
        return;
    // Reads a column as trimmed text; a missing column gives an empty string.
    auto v = [this](const char* coluna) { return m_cliente.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    const QString codigo = v("CODCLIENTE");
    // The situation label appears only when the customer is blocked ("S") or deactivated ("N").
    const bool bloqueado = v("CLIBLOQUEADO") == QLatin1String("S");
    const bool desativado = v("ATIVO") == QLatin1String("N");
    Ativo->setVisible(bloqueado || desativado);
    Ativo->setText(TRegrasCliente::TextoSituacao(bloqueado, desativado));
    CodCliente->setText(codigo);
    MostraColunas();

    {
        const TConsultasCadClie::TComplemento complemento = TConsultasCadClie(Conexao()).Complemento(codigo);
        EnderecoNfe->setText(complemento.EnderecoNfe);
        NumeroNfe->setText(complemento.NumeroNfe);
        ComplementoNfe->setText(complemento.ComplementoNfe);
        setProperty("usuarioResponsavel", TRegrasCliente::TextoResponsavel(complemento.Usuario, complemento.DataLib));
    }
    if (UsaDocumentoEletronico)
        MostraCodigoLookup(ParPais, v("CODPAIS"));
    Fone->setText(v("FONE"));
    Fax->setText(v("FAX"));
    // The cell operator code is padded to 3 digits, so 7 shows as "007"; a value of 0 or a missing
    // value shows no code.
    const int operadora = m_cliente.value(QStringLiteral("CODOPCEL")).toInt();
    ParOpCel->SetCodigo(operadora != 0 ? ZeroEsquerda(QString::number(operadora), 3) : QString());
    // 18 leaves room for the formatted document; the key entry in CicloChaves sets 14. Only digits
    // are kept, and they are formatted as a company document unless PESSOA_FJ is "F".
    CGCCPF->setMaxLength(18);
    CGCCPF->setText(TRegrasCliente::FormataDocumento(TRegrasCliente::Digitos(v("CGCCPF")), v("PESSOA_FJ") != QLatin1String("F")));
    CodFornec->setText(v("CODFORNEC"));
    Observacao->setPlainText(m_cliente.value(QStringLiteral("OBSERVACAO")).toString());
    MostraFornecedor->clear();
    if (!CodFornec->text().isEmpty())
        MostraFornecedor->setText(TConsultasCadClie(Conexao()).NomeFornecedor(CodFornec->text()));
    const QVariant tipo = m_cliente.value(QStringLiteral("TIPOCLIENTE"));
    {
        // Signals are blocked while the type code is set, so the field's text handlers do not run;
        // the combo is set from the same value next.
        const QSignalBlocker b(TipoCliente);
        TipoCliente->setText(tipo.isNull() ? QString() : QString::number(tipo.toInt()));
    }
    MostraTipoCliente->setCurrentIndex(TRegrasCliente::ItemTipoCliente(tipo));
    PrazosLiberados = m_cliente.value(QStringLiteral("PRAZOPGTOLIBERADO")).toString();
    FormasLiberadas = m_cliente.value(QStringLiteral("FORMAPGTOLIBERADO")).toString();
    // Columns CAMPOLIVRE1 to CAMPOLIVRE10 go to EdCampoLivre[0] to [9].
    for (int i = 0; i < 10; ++i)
        EdCampoLivre[i]->setText(m_cliente.value(QStringLiteral("CAMPOLIVRE%1").arg(i + 1)).toString().trimmed());
    GruposProduto = m_cliente.value(QStringLiteral("GRUPOSPRODUTO")).toString().trimmed();
    PMostraDadosContatos();
    // The optical data is shown only when its tab was inserted by Inicializa.
    if (PageCliente->indexOf(DadosOftalmologicos) >= 0)
        DadosOftalmologicos->PMostraDadosOftalmologicos(Conexao(), CodCliente->text().trimmed());
    PMostraContas();
    // The buttons depend on three things: consultation or search, whether a code is shown, and
    // whether the prescriptions button is visible.
    AplicaBotoes(TRegrasCliente::BotoesDoCliente(Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa, !codigo.isEmpty(),
                                                 BtReceitas->isVisible()));
    AtualizaNomeCliente();
}
