#include "reports/management/station/FReprocessaECF.h"

#include "core/Encerramento.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

TConexao* ConexaoFReprocessaECF() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

void Executa(const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress q(ConexaoFReprocessaECF());
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.ExecSQL();
}

// A write that stops the run; its message has the item's code.
struct TFalhaReprocessa {
    QString Mensagem;
};

} // namespace

TFReprocessaECF::TFReprocessaECF(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FReprocessaECF"));
    setWindowTitle(QStringLiteral("Reprocessa ECF"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        new QLabel(QStringLiteral("O sistema irá gerar pedidos e atualizar estoque para  as vendas realizadas no ECF."), this));
    auto* grade = new QGridLayout;
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    grade->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    grade->addWidget(DataIni, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    grade->addWidget(DataFim, 0, 3);
    CkEstoque = new QCheckBox(QStringLiteral("Gerar Estoque"), this);
    CkEstoque->setObjectName(QStringLiteral("CkEstoque"));
    grade->addWidget(CkEstoque, 1, 1);
    principal->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("Iniciar"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtOk, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setValue(0);
    principal->addWidget(BarraProgresso);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    DataIni->setFocus();
}

bool TFReprocessaECF::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (focusWidget() == DataIni && !ValidaData(DataIni, QStringLiteral("A data inicial não pode ficar em branco!"),
                                                    QStringLiteral("Data inicial ")))
            return true;
        if (focusWidget() == DataFim && !ValidaData(DataFim, QStringLiteral("A data final não pode ficar em branco!"),
                                                    QStringLiteral("Data final ")))
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFReprocessaECF::ValidaData(TEditData* data, const QString& vazia, const QString& legenda)
{
    if (data->Vazia()) {
        MsgInformacao(vazia);
        data->setFocus();
        return false;
    }
    return ValidaDataMask(data, legenda);
}

void TFReprocessaECF::Habilita(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim),
                       static_cast<QWidget*>(CkEstoque), static_cast<QWidget*>(BtOk), static_cast<QWidget*>(BtSair)})
        w->setEnabled(habilita);
}

void TFReprocessaECF::BtOkClick()
{
    if (!ValidaData(DataIni, QStringLiteral("A data inicial não pode ficar em branco!"), QStringLiteral("Data inicial ")) ||
        !ValidaData(DataFim, QStringLiteral("A data final não pode ficar em branco!"), QStringLiteral("Data final ")))
        return;
    const QString empresa = LoginContext().CodEmpresa;
    // The branch's coupons that were not cancelled.
    auto cupons = FAbreConsultaPosto(
        QStringLiteral("SELECT DT_MOVIMENTO, PDV, CUPOM, CODCLIENTE, CODVENDEDOR, CODPRAZO, VLRACRESCIMO, CONTROLE, "
                       "CODTURNO FROM ENCERRA WHERE CODEMPRESA = :PEMPRESA AND DT_MOVIMENTO BETWEEN :PDATAINI AND "
                       ":PDATAFIM AND COALESCE(CANCELADO, 'N') <> 'S' ORDER BY DT_MOVIMENTO, PDV, CUPOM"),
        {empresa, FDataParam(DataIni->DataValor()), FDataParam(DataFim->DataValor())});
    if (cupons->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há vendas no período digitado!"));
        return;
    }
    int total = 0;
    for (cupons->First(); !cupons->Eof(); cupons->Next())
        ++total;
    const QString operacao = FPrimeiroTexto(ConexaoFReprocessaECF(), QStringLiteral("SELECT FIRST 1 CDOPERECF FROM PARAMECF"));
    const QString grupoCombustivel = LoginContext().GrupoCombustivel;
    const bool estoque = CkEstoque->isChecked();
    Habilita(false);
    BarraProgresso->setMaximum(total);
    BarraProgresso->setValue(0);
    QStringList colisoes;
    try {
        TTransacao transacao(ConexaoFReprocessaECF());
        // Past coupons: each product's ledger is walked once, after all of
        // them, instead of at each row.
        TCaminhadaAdiadaEstoque adiada(ConexaoFReprocessaECF());
        for (cupons->First(); !cupons->Eof(); cupons->Next()) {
            const QString pdv = cupons->FieldByName(QStringLiteral("PDV")).AsString();
            const QString cupom = cupons->FieldByName(QStringLiteral("CUPOM")).AsString();
            const QString codPedido = pdv.mid(2, 2) + cupom;
            const QString cliente = cupons->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
            const QDateTime dia = cupons->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime();
            auto existente = FAbreConsultaPosto(
                QStringLiteral("SELECT DATAPEDIDO, CODCLIENTE FROM PEDIDOC WHERE CODEMPRESA = :PEMPRESA AND TIPOPEDIDO "
                               "= '56' AND CODPEDIDO = :PCODPEDIDO"),
                {empresa, codPedido});
            if (!existente->IsEmpty()) {
                // An order of another coupon under the same number: told, not lost silently.
                if (existente->FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date() != dia.date() ||
                    existente->FieldByName(QStringLiteral("CODCLIENTE")).AsString() != cliente)
                    colisoes << pdv + QStringLiteral("/") + cupom;
            } else {
                Executa(QStringLiteral(
                            "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, CODOPER, "
                            "CODPRAZO, DESCONTOPERC, DESCONTOVLR, FRETE, VLRACRESCIMO, DATAPEDIDO, FATURADO, CONTROLE, "
                            "TURNO) VALUES (:P1, '56', :P2, :P3, :P4, :P5, :P6, 0, 0, 0, :P7, :P8, 'S', :P9, :P10)"),
                        {empresa, codPedido, cliente, cupons->FieldByName(QStringLiteral("CODVENDEDOR")).AsString(),
                         operacao.isEmpty() ? QVariant() : QVariant(operacao),
                         cupons->FieldByName(QStringLiteral("CODPRAZO")).AsString(),
                         cupons->FieldByName(QStringLiteral("VLRACRESCIMO")).AsFloat(), dia,
                         cupons->FieldByName(QStringLiteral("CONTROLE")).AsString(),
                         cupons->FieldByName(QStringLiteral("CODTURNO")).AsString()});
                auto itens = FAbreConsultaPosto(
                    QStringLiteral("SELECT V.CODPROD, COALESCE(NULLIF(TRIM(V.CODGRADE), ''), '0000') CODGRADE, PRODUTO.UNIDADESAIDA, PRODUTO.CODGRUPO, "
                                   "SUM(V.QUANTIDADE) QUANTIDADE, SUM(V.VLRDESC) VLRDESC, AVG(V.VLRUNIT) VLRUNIT FROM "
                                   "VENDPDV V LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) WHERE V.CODEMPRESA = "
                                   ":PEMPRESA AND V.PDV = :PPDV AND V.CUPOM = :PCUPOM AND COALESCE(V.CANCELADO, 'N') <> "
                                   "'S' GROUP BY V.CODPROD, COALESCE(NULLIF(TRIM(V.CODGRADE), ''), '0000'), PRODUTO.UNIDADESAIDA, "
                                   "PRODUTO.CODGRUPO"),
                    {empresa, pdv, cupom});
                int item = 0;
                for (; !itens->Eof(); itens->Next()) {
                    const QString codProd = itens->FieldByName(QStringLiteral("CODPROD")).AsString();
                    QString codGrade = itens->FieldByName(QStringLiteral("CODGRADE")).AsString();
                    if (codGrade.isEmpty())
                        codGrade = QStringLiteral("0000");
                    const double quantidade = itens->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
                    // A line summing to zero has no discount per unit.
                    const double descontoUnit =
                        quantidade != 0 ? itens->FieldByName(QStringLiteral("VLRDESC")).AsFloat() / quantidade : 0;
                    Executa(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, "
                                           "CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTOVLR, UNIDADESAIDA, HORAMOV) "
                                           "VALUES (:P1, '56', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11)"),
                            {empresa, codPedido, ++item, cliente, codProd, codGrade, quantidade,
                             itens->FieldByName(QStringLiteral("VLRUNIT")).AsFloat(), descontoUnit,
                             itens->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(),
                             QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
                    if (estoque && itens->FieldByName(QStringLiteral("CODGRUPO")).AsString() != grupoCombustivel) {
                        TStoredProcBdeDbExpress sp(ConexaoFReprocessaECF());
                        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
                        TMvGeral mv;
                        mv.CodEmpresa = empresa;
                        mv.CodProd = codProd;
                        mv.CodGrade = codGrade;
                        mv.Dt_Movimento = dia.date().toString(QStringLiteral("dd/MM/yyyy"));
                        mv.TipoAgente = QStringLiteral("C");
                        mv.CodigoAgente = cliente;
                        mv.TipoMov = QStringLiteral("56");
                        mv.Documento = codPedido;
                        mv.Quantidade = quantidade;
                        mv.Baixar_Outro_Produto = QStringLiteral("S");
                        if (!FGrava_MvGeral(&sp, mv))
                            throw TFalhaReprocessa{QStringLiteral("Não gravou o item \"") + codProd +
                                                   QStringLiteral("\" no arquivo MvGeral, devido a ocorrência de um erro !")};
                    }
                }
            }
            BarraProgresso->setValue(BarraProgresso->value() + 1);
            QApplication::processEvents();
            // A stop asked for half-way rolls the whole run back.
            PVerificaEncerramento();
        }
        adiada.Conclui();
        transacao.Confirma();
    } catch (const TFalhaReprocessa& f) {
        // The transaction was rolled back whole when it left its scope.
        MsgInformacao(f.Mensagem);
        Habilita(true);
        BarraProgresso->setValue(0);
        return;
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        Habilita(true);
        BarraProgresso->setValue(0);
        return;
    }
    Habilita(true);
    BarraProgresso->setValue(0);
    if (!colisoes.isEmpty())
        MsgInformacao(QStringLiteral("Cupons não processados: o número do pedido já pertence a outro cupom:\r") +
                      colisoes.join(QStringLiteral(", ")));
    close();
}
