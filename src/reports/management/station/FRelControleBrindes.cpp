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

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
QString VFRelControleBrindes(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

// The net unit price of an item; an item without quantity keeps its unit price.
const QString kPrecoLiquido = QStringLiteral(
    "CASE WHEN COALESCE(V.QUANTIDADE, 0) = 0 THEN CAST(V.VLRUNIT AS NUMERIC(9,2)) ELSE "
    "CAST((((V.VLRUNIT * V.QUANTIDADE) - COALESCE(V.VLRDESC, 0)) / V.QUANTIDADE) AS NUMERIC(9,2)) END");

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
    const QVariant nome = FPrimeiroValor(FLocalizaConexao(QStringLiteral("ZeZidivud")),
                                         QStringLiteral("Select Nome From Cliente Where CodCliente = :P1"), {codigo});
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
    const QVariant descricao = FPrimeiroValor(FLocalizaConexao(QStringLiteral("ZeZidivud")),
                                              QStringLiteral("Select Descricao From Produto Where CodProd = :P1"), {codigo});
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

QString TFRelControleBrindes::Condicoes(QVariantList& valores) const
{
    // Cancelled coupons and items hand out no gifts.
    QString c = QStringLiteral(
        " FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND V.PDV = E.PDV AND V.CUPOM = E.CUPOM) "
        "JOIN CLIENTE ON (CLIENTE.CODCLIENTE = E.CODCLIENTE) JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) "
        "WHERE E.CODEMPRESA = :PCODEMPRESA AND E.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND "
        "COALESCE(E.CANCELADO, 'N') <> 'S' AND COALESCE(V.CANCELADO, 'N') <> 'S' AND V.QTDEVALEBRINDE > 0 ");
    valores << LoginContext().CodEmpresa << FDataParam(DataIni->DataValor())
            << QDateTime(DataFim->DataValor(), QTime(23, 59, 59));
    if (!CodTurno->text().trimmed().isEmpty()) {
        c += QStringLiteral("AND E.CODTURNO = :PCODTURNO ");
        valores << CodTurno->text().trimmed();
    }
    if (!CodCliente->text().trimmed().isEmpty()) {
        c += QStringLiteral("AND E.CODCLIENTE = :PCODCLIENTE ");
        valores << CodCliente->text().trimmed();
    }
    if (!CodProduto->text().trimmed().isEmpty()) {
        c += QStringLiteral("AND V.CODPROD = :PCODPRODUTO ");
        valores << CodProduto->text().trimmed();
    }
    return c;
}

bool TFRelControleBrindes::PCarregaDados()
{
    QVariantList valores;
    m_dados = FAbreConsultaPosto(QStringLiteral("SELECT ") + kPrecoLiquido +
                                     QStringLiteral(" AS VLRUNIT, CLIENTE.CODCLIENTE, CLIENTE.NOME, V.CODPROD, "
                                                    "PRODUTO.DESCRICAO, V.QUANTIDADE, V.QTDEVALEBRINDE, E.DT_MOVIMENTO") +
                                     Condicoes(valores) + QStringLiteral("ORDER BY E.DT_MOVIMENTO, CLIENTE.NOME, E.PDV, E.CUPOM, V.ITEM"),
                                 valores);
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
    QVariantList valores;
    auto t = FAbreConsultaPosto(QStringLiteral("SELECT ") + kPrecoLiquido +
                                    QStringLiteral(" AS VLRUNIT, SUM(V.QTDEVALEBRINDE) AS TOTALBRINDE, SUM(V.QUANTIDADE) "
                                                   "AS TOTALLITROS") +
                                    Condicoes(valores) + QStringLiteral("GROUP BY 1 ORDER BY 1"),
                                valores);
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
