#include "sales/pos/ValidaComponentesKit.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {
QString Numero(double v) { return QString::number(v, 'g', 15); }
} // namespace

void PCriaComponentesKit(TMemTable& t)
{
    t.Close();
    t.ClearFields();
    t.AddField(QStringLiteral("CODKIT"), TFieldType::String, 8);
    t.AddField(QStringLiteral("CODIGO"), TFieldType::String, 6);
    t.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 50);
    t.AddField(QStringLiteral("QUANTIDADE"), TFieldType::Float);
    t.Open();
}

TFValidaComponentesKit::TFValidaComponentesKit(TConexao* conexao, TMemTable* escaneados, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_tabela(escaneados)
{
    setObjectName(QStringLiteral("FValidaComponentesKit"));
    setWindowTitle(QStringLiteral("Validação de Componentes do Kit"));
    auto* raiz = new QVBoxLayout(this);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    auto* t = new QHBoxLayout(pnlTitulo);
    t->addWidget(new QLabel(QStringLiteral("Informe os componentes para:"), pnlTitulo));
    auto campo = [this](const char* nome, QWidget* dono) {
        auto* e = new QLineEdit(dono);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };
    edtQuantidade = campo("edtQuantidade", pnlTitulo);
    edtUnidade = campo("edtUnidade", pnlTitulo);
    edtDescKit = campo("edtDescKit", pnlTitulo);
    t->addWidget(edtQuantidade);
    t->addWidget(edtUnidade);
    t->addWidget(edtDescKit, 1);
    raiz->addWidget(pnlTitulo);
    grdComponentes = new QTableWidget(0, 3, this);
    grdComponentes->setObjectName(QStringLiteral("grdComponentes"));
    grdComponentes->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    grdComponentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdComponentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComponentes->verticalHeader()->hide();
    raiz->addWidget(grdComponentes, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("INFORME O PRODUTO:"), this));
    edtCodProd = new QLineEdit(this);
    edtCodProd->setObjectName(QStringLiteral("edtCodProd"));
    edtCodProd->setMaxLength(20);
    b->addWidget(edtCodProd);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* x : {btnOk, btnLimpar, btnSair}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    raiz->addLayout(b);
    setTabOrder(edtCodProd, btnOk);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

bool TFValidaComponentesKit::FValidar(const QString& codKit, double quantidade)
{
    m_kit = codKit.trimmed();
    m_quantidade = quantidade;
    if (FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 VALIDACOMPONENTESKIT from PARAPDV")).trimmed() !=
            QLatin1String("S") ||
        !FExisteLinha(m_conexao, QStringLiteral("select first 1 CODPROD from KITPADRAO where CODKIT = :P1"), {m_kit}))
        return true;
    m_esperados.clear();
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("Select CodProd, Quantidade From KitPadrao Where CodKit = :PCodKit Order By CodProd"));
        q.ParamByName(QStringLiteral("PCodKit")).SetAsString(m_kit);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            m_esperados << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed().leftJustified(6, QLatin1Char(' ')) +
                               QLatin1Char(';') + Numero(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * m_quantidade);
    }
    edtQuantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_quantidade, 'f', 0));
    edtUnidade->setText(
        FPrimeiroTexto(m_conexao, QStringLiteral("select UNIDADESAIDA from PRODUTO where CODPROD = :P1"), {m_kit}).trimmed());
    edtDescKit->setText(
        FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P1"), {m_kit}).trimmed());
    MostraGrade();
    edtCodProd->setFocus();
    // Read as the dialog closes: it frees itself then.
    bool ok = false;
    connect(this, &QDialog::finished, this, [&ok](int r) { ok = r == QDialog::Accepted; });
    ExecutaModal();
    return ok;
}

double TFValidaComponentesKit::Escaneado(const QString& codigo)
{
    if (m_tabela->Locate(QStringLiteral("CODKIT;CODIGO"), {m_kit, codigo}))
        return m_tabela->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    return 0;
}

void TFValidaComponentesKit::MostraGrade()
{
    grdComponentes->setRowCount(0);
    for (m_tabela->First(); !m_tabela->Eof(); m_tabela->Next()) {
        if (m_tabela->FieldByName(QStringLiteral("CODKIT")).AsString().trimmed() != m_kit)
            continue;
        const int r = grdComponentes->rowCount();
        grdComponentes->insertRow(r);
        grdComponentes->setItem(r, 0, new QTableWidgetItem(m_tabela->FieldByName(QStringLiteral("CODIGO")).AsString()));
        grdComponentes->setItem(r, 1, new QTableWidgetItem(m_tabela->FieldByName(QStringLiteral("DESCRICAO")).AsString()));
        grdComponentes->setItem(
            r, 2, new QTableWidgetItem(Numero(m_tabela->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat())));
    }
}

QString TFValidaComponentesKit::FResolveCodigo(const QString& texto)
{
    // The column comes from a fixed list; the scanned text is only a value.
    for (int n = 1; n <= 3; ++n) {
        const QString chave =
            FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CHAVE%1 from PARAPESQ").arg(n)).trimmed();
        QString coluna, valor = texto;
        if (chave == QStringLiteral("Código Produto")) {
            coluna = QStringLiteral("CODPROD");
            valor = FCompletaEsquerda(texto, 6, QLatin1Char('0'));
        } else if (chave == QStringLiteral("Referência")) {
            coluna = QStringLiteral("REFERENCIA");
        } else if (chave == QStringLiteral("Referência Fabricante")) {
            coluna = QStringLiteral("REFFABRICANTE");
        } else {
            continue;
        }
        const QString cod = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODPROD from PRODUTO where %1 = :P1").arg(coluna),
                                           {valor})
                                .trimmed();
        if (!cod.isEmpty())
            return cod;
    }
    return QString();
}

void TFValidaComponentesKit::Escaneia()
{
    const QString texto = edtCodProd->text().trimmed();
    if (texto.isEmpty()) {
        MsgInformacao(QStringLiteral("Informe um produto."));
        return;
    }
    const QString codigo = FResolveCodigo(texto);
    edtCodProd->setText(codigo);
    bool doKit = false;
    for (const QString& e : std::as_const(m_esperados))
        if (!codigo.isEmpty() && e.left(6).trimmed() == codigo)
            doKit = true;
    if (!doKit) {
        MsgAviso(QStringLiteral("Este produto não faz parte do Kit!"));
        edtCodProd->clear();
        return;
    }
    const int precoKit = FPrimeiroValor(m_conexao, QStringLiteral("select first 1 PRECOKIT from PARAPDV")).toInt();
    if (precoKit > 0) {
        const QString coluna = precoKit >= 2 && precoKit <= 4 ? QStringLiteral("PRECO%1").arg(precoKit) : QStringLiteral("PRECO");
        const double preco =
            FPrimeiroValor(m_conexao, QStringLiteral("select %1 from PRODUTO where CODPROD = :P1").arg(coluna), {codigo})
                .toDouble();
        if (preco == 0) {
            MsgAviso(QStringLiteral("O preço do produto é zero.\r  Favor digitar a senha de liberação."));
            QString senha;
            const QString guardada = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 SENHALIB from PARACAD")).trimmed();
            if (!PerguntaValor(QStringLiteral("Senha de Liberação"), QStringLiteral("Senha :"), senha, true) ||
                guardada.isEmpty() || !FVerificaSenha(senha.toUpper(), guardada)) {
                MsgErro(QStringLiteral("Senha de Liberação incorreta!"));
                edtCodProd->clear();
                return;
            }
        }
    }
    if (m_tabela->Locate(QStringLiteral("CODKIT;CODIGO"), {m_kit, codigo})) {
        m_tabela->Edit();
        m_tabela->FieldByName(QStringLiteral("QUANTIDADE"))
            .SetAsFloat(m_tabela->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + 1);
    } else {
        m_tabela->Append();
        m_tabela->FieldByName(QStringLiteral("CODKIT")).SetAsString(m_kit);
        m_tabela->FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        m_tabela->FieldByName(QStringLiteral("DESCRICAO"))
            .SetAsString(FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P1"), {codigo})
                             .trimmed()
                             .left(50));
        m_tabela->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(1);
    }
    m_tabela->Post();
    edtCodProd->clear();
    MostraGrade();
}

void TFValidaComponentesKit::btnOkClick()
{
    for (const QString& e : std::as_const(m_esperados)) {
        const QString codigo = e.left(6).trimmed();
        const double esperado = e.mid(7).toDouble();
        if (std::abs(Escaneado(codigo) - esperado) > 1e-9) {
            MsgAviso(QStringLiteral("O componente '") + codigo + QStringLiteral("' está com a quantidade inválida!"));
            edtCodProd->setFocus();
            return;
        }
    }
    accept();
}

void TFValidaComponentesKit::ApagaDoKit()
{
    for (m_tabela->First(); !m_tabela->Eof();) {
        if (m_tabela->FieldByName(QStringLiteral("CODKIT")).AsString().trimmed() == m_kit)
            m_tabela->Delete();
        else
            m_tabela->Next();
    }
    MostraGrade();
}

void TFValidaComponentesKit::btnLimparClick()
{
    if (MsgPergunta(QStringLiteral("Tem certeza que deseja limpar os componentes adicionados?")))
        ApagaDoKit();
    edtCodProd->setFocus();
}

void TFValidaComponentesKit::btnSairClick()
{
    if (!MsgPergunta(QStringLiteral("Os componentes não serão validados.\rTem certeza que deseja sair?")))
        return;
    ApagaDoKit();
    reject();
}

void TFValidaComponentesKit::RemoveSelecionado()
{
    const int r = grdComponentes->currentRow();
    if (grdComponentes->rowCount() == 0 || r < 0)
        return;
    if (!MsgPergunta(QStringLiteral("Deseja remover o componente selecionado?")))
        return;
    if (m_tabela->Locate(QStringLiteral("CODKIT;CODIGO"), {m_kit, grdComponentes->item(r, 0)->text()}))
        m_tabela->Delete();
    MostraGrade();
}

bool TFValidaComponentesKit::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        btnSair->click();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && c == edtCodProd) {
        Escaneia();
        return true;
    }
    if (e->key() == Qt::Key_Delete && c == grdComponentes) {
        RemoveSelecionado();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
