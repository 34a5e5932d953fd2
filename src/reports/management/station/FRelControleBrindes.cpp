#include "reports/management/station/FRelControleBrindes.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasBrindes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
QString VFRelControleBrindes(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

QLineEdit* EditFRelControleBrindes(QWidget* pai, const QString& nome, int tamanho, bool leitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (tamanho)
        e->setMaxLength(tamanho);
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    } else {
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    }
    return e;
}
} // namespace

TFRelControleBrindes::TFRelControleBrindes(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo | Turno)
{
    setObjectName(QStringLiteral("FRelControleBrindes"));
    setWindowTitle(QStringLiteral("Relatório de Controle de Brindes"));
    PageWidth = 115;
    CodCliente = EditFRelControleBrindes(this, QStringLiteral("CodCliente"), 8, false);
    MostraCliente = EditFRelControleBrindes(this, QStringLiteral("MostraCliente"), 0, true);
    Coloca(QStringLiteral("Cliente"), CodCliente);
    Coloca(QString(), MostraCliente);
    CodProduto = EditFRelControleBrindes(this, QStringLiteral("CodProduto"), 6, false);
    MostraProduto = EditFRelControleBrindes(this, QStringLiteral("MostraProduto"), 0, true);
    Coloca(QStringLiteral("Produto"), CodProduto);
    Coloca(QString(), MostraProduto);
}

TFRelControleBrindes::~TFRelControleBrindes() = default;

void TFRelControleBrindes::PLimpaCampos()
{
    if (CodCliente)
        for (QLineEdit* e : {CodCliente, MostraCliente, CodProduto, MostraProduto})
            e->clear();
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRelControleBrindes::CodClienteExit2()
{
    if (!CodCliente->isEnabled() || CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    const QVariant nome = ConsultasBrindes::FNomeCliente(codigo);
    if (!nome.isValid()) {
        MsgAviso(QStringLiteral("Cliente não Cadastrado !"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(nome.toString());
    return true;
}

bool TFRelControleBrindes::CodProdutoExit2()
{
    if (!CodProduto->isEnabled() || CodProduto->text().trimmed().isEmpty()) {
        MostraProduto->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodProduto->text().trimmed(), 6);
    const QVariant descricao = ConsultasBrindes::FDescricaoProduto(codigo);
    if (!descricao.isValid()) {
        MsgAviso(QStringLiteral("Produto não cadastrado !"));
        CodProduto->clear();
        MostraProduto->clear();
        CodProduto->setFocus();
        return false;
    }
    CodProduto->setText(codigo);
    MostraProduto->setText(descricao.toString());
    return true;
}

bool TFRelControleBrindes::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        if ((w == CodCliente && !CodClienteExit2()) || (w == CodProduto && !CodProdutoExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// The print checks only the dates; the codes go as typed.
bool TFRelControleBrindes::ValidaFiltrosProprios() { return true; }

TFiltroBrindes TFRelControleBrindes::Filtro() const
{
    TFiltroBrindes f;
    f.Empresa = LoginContext().CodEmpresa;
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.Turno = CodTurno->text().trimmed();
    f.Cliente = CodCliente->text().trimmed();
    f.Produto = CodProduto->text().trimmed();
    return f;
}

bool TFRelControleBrindes::PCarregaDados()
{
    m_dados = ConsultasBrindes::FAbreBrindes(Filtro());
    if (m_dados->IsEmpty()) {
        MsgInformacao(QStringLiteral("Brindes não localizados!"));
        m_dados.reset();
        return false;
    }
    return true;
}

void TFRelControleBrindes::PImprime()
{
    if (!m_dados)
        return;
    Title1.clear();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QString(20, QLatin1Char(' ')) + QStringLiteral("RELATORIO DE CONTROLE DE BRINDES"));
    if (!CodTurno->text().trimmed().isEmpty())
        linha(QStringLiteral("TURNO: ") + CodTurno->text() + QLatin1Char(' ') + MostraTurno->currentText());
    QString cliente = QStringLiteral("ZZZZZZZZ");
    double litros = 0;
    int vales = 0;
    const auto subtotal = [&] {
        linha(QString(22, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAIS") + VFRelControleBrindes("##########0.000", litros) +
              QString(27, QLatin1Char(' ')) + QString::number(vales).rightJustified(6));
    };
    auto& q = *m_dados;
    for (; !q.Eof(); q.Next()) {
        if (DevePararLinha())
            return;
        const QString codigo = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (codigo != cliente) {
            if (litros > 0)
                subtotal();
            linha(QString(80, QLatin1Char('=')));
            linha(FDataTexto(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime()) + QLatin1Char(' ') +
                  ZeroEsquerda(codigo.trimmed(), 8) + QLatin1Char(' ') + q.FieldByName(QStringLiteral("NOME")).AsString());
            linha(QStringLiteral("  ") + QString(78, QLatin1Char('-')));
            linha(QStringLiteral("  PRODUTO                           QTDE.LITROS       PRECO UNIT    VALES-BRINDE"));
            linha(QStringLiteral("  ") + QString(78, QLatin1Char('-')));
            cliente = codigo;
            litros = 0;
            vales = 0;
        }
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const int brindes = q.FieldByName(QStringLiteral("QTDEVALEBRINDE")).AsInteger();
        linha(QStringLiteral("  ") + q.FieldByName(QStringLiteral("CODPROD")).AsString().leftJustified(6) +
              QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(24).leftJustified(24) +
              VFRelControleBrindes("#########0.000", quantidade) + VFRelControleBrindes("#############0.00", q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
              QString(13, QLatin1Char(' ')) + QString::number(brindes).rightJustified(3));
        litros += quantidade;
        vales += brindes;
        PProcesso();
    }
    subtotal();
    linha(QString(80, QLatin1Char('=')));
    linha(QString());
    linha(QString());
    linha(QStringLiteral("TOTALIZADORES POR PRECO:"));
    linha(QString(10, QLatin1Char(' ')) + QStringLiteral("PRECO UNIT.         QTDE.LITROS     VALE-BRINDE"));
    auto t = ConsultasBrindes::FAbreTotaisPorPreco(Filtro());
    double totalLitros = 0;
    qint64 totalBrindes = 0;
    for (; !t->Eof(); t->Next()) {
        const double l = t->FieldByName(QStringLiteral("TOTALLITROS")).AsFloat();
        const qint64 b = t->FieldByName(QStringLiteral("TOTALBRINDE")).AsLargeInt();
        linha(QString(10, QLatin1Char(' ')) + VFRelControleBrindes("#######0.00", t->FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
              VFRelControleBrindes("###############0.000", l) + QString::number(b).rightJustified(16));
        totalLitros += l;
        totalBrindes += b;
    }
    linha(QString());
    linha(QString(10, QLatin1Char(' ')) + QStringLiteral("TOTAIS") + QString(5, QLatin1Char(' ')) +
          VFRelControleBrindes("###############0.000", totalLitros) + QString::number(totalBrindes).rightJustified(16));
    m_dados.reset();
    s.NovaPagina();
    FinalizaSaida();
}
