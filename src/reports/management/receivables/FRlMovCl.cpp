#include "reports/management/receivables/FRlMovCl.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

TConexao* ConexaoFRlMovCl() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
bool VaziaFRlMovCl(TEditData* e) { return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }

} // namespace

// ---------------------------------------------------------------- form

TFRlMovCl::TFRlMovCl(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlMovCl"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação Por Cliente"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Novo Relatorio"));
    Title1 = QStringLiteral("Relatorio de Movimentacao por Cliente");
    PageWidth = 160;

    const auto par = [this](const QString& rotulo, const char* codigo, const char* lista, int tamanho) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(tamanho);
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        Coloca(rotulo, p);
        return p;
    };
    const auto texto = [this](const QString& rotulo, const char* nome, int tamanho, bool leitura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            TCadastroPadrao::ForcaMaiusculas(e);
        }
        Coloca(rotulo, e);
        return e;
    };
    auto* e1 = par(QStringLiteral("Filial:"), "CodEmpresa1", "MostraEmpresa1", 2);
    auto* e2 = par(QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2);
    CodEmpresa1 = e1->Codigo();
    CodEmpresa2 = e2->Codigo();
    auto* matriz = new QLabel(this);
    matriz->setObjectName(QStringLiteral("EditMatriz"));
    matriz->hide();
    Coloca(QString(), matriz);
    CodCliente1 = texto(QStringLiteral("Cliente Inicial"), "CodCliente1", 8);
    MostraCliente1 = texto(QString(), "MostraCliente1", 0, true);
    CodCliente2 = texto(QStringLiteral("Cliente Final"), "CodCliente2", 8);
    MostraCliente2 = texto(QString(), "MostraCliente2", 0, true);
    EdDataIni = new TEditData(this);
    EdDataIni->setObjectName(QStringLiteral("DataIni"));
    Coloca(QStringLiteral("Período:"), EdDataIni);
    EdDataFim = new TEditData(this);
    EdDataFim->setObjectName(QStringLiteral("DataFim"));
    Coloca(QStringLiteral(" a "), EdDataFim);
    auto* moeda = par(QStringLiteral("Moeda:"), "CodMoeda", "MostraMoeda", 2);
    CodMoeda = moeda->Codigo();
    auto* tipo = par(QStringLiteral("Tipo Docto:"), "TipoDocto", "MostraTipoDoc", 2);
    TipoDocto = tipo->Codigo();
    CodDocto = texto(QStringLiteral("Documento:"), "CodDocto", 16);
    UmPorPagina = new QCheckBox(QStringLiteral("&Um Cliente por Página"), this);
    UmPorPagina->setObjectName(QStringLiteral("UmPorPagina"));
    Coloca(QString(), UmPorPagina);

    TConexao* conexao = ConexaoFRlMovCl();
    if (!conexao)
        return;
    const auto carrega = [conexao](TCodigoDescricao* p, const QString& sql, const char* codigo, const char* descricao) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        q.DataSet()->Unidirecional = false;
        q.Open();
        p->Carrega(*q.DataSet(), QString::fromLatin1(codigo), QString::fromLatin1(descricao));
        return q.DataSet()->RecordCount();
    };
    carrega(e1, TExtratoCliente::SqlFiliais(), "CODEMPRESA", "NOMEEMPRESA");
    const int filiais = carrega(e2, TExtratoCliente::SqlFiliais(), "CODEMPRESA", "NOMEEMPRESA");
    carrega(moeda, TExtratoCliente::SqlMoedas(), "CODMOEDA", "DESCRICAO");
    carrega(tipo, TExtratoCliente::SqlTiposDocumento(), "TIPODOCTO", "DESCTIPO");
    if (filiais == 1) {
        m_umaFilial = true;
        matriz->setText(TExtratoCliente(conexao).NomeFilialUnica());
        matriz->show();
        e1->hide();
        e2->hide();
    }
}

void TFRlMovCl::PLimpaCampos()
{
    const bool umPorPagina = UmPorPagina->isChecked();
    TFrmRelatorioPosto::PLimpaCampos();
    UmPorPagina->setChecked(umPorPagina);
    CodMoeda->setText(QStringLiteral("01"));
    if (m_umaFilial)
        CodCliente1->setFocus();
    else
        CodEmpresa1->setFocus();
}

bool TFRlMovCl::CodEmpresaExit2(QLineEdit* edit)
{
    if (m_umaFilial || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 2);
    if (!TExtratoCliente(ConexaoFRlMovCl()).FilialExiste(codigo)) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
        MsgAviso(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::CodClienteExit2(QLineEdit* edit, QLineEdit* nome, bool comPesquisa)
{
    if (edit->isEnabled() && edit->text().trimmed().isEmpty() && comPesquisa) {
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        edit->setText(ResultadoPesqCliente().Codigo);
        ResultadoPesqCliente().Limpa();
    }
    if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 8);
    QString achado;
    if (!TExtratoCliente(ConexaoFRlMovCl()).ClienteExiste(codigo, achado)) {
        MsgAviso(QStringLiteral("Cliente não Cadastrado !"));
        edit->clear();
        nome->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    nome->setText(achado);
    return true;
}

bool TFRlMovCl::DataIniExit2()
{
    if (!EdDataIni->isEnabled())
        return true;
    if (VaziaFRlMovCl(EdDataIni)) {
        EdDataIni->setText(QStringLiteral("01/01/1901"));
        return true;
    }
    EdDataIni->setText(CompletaData(EdDataIni->text()));
    if (!EdDataIni->DataValor().isValid() || (!VaziaFRlMovCl(EdDataFim) && !EdDataFim->DataValor().isValid())) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    if (!VaziaFRlMovCl(EdDataFim) && EdDataFim->DataValor() < EdDataIni->DataValor()) {
        MsgAviso(QStringLiteral("A Data Inicial não pode ser maior que a final !"));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::DataFimExit2()
{
    if (!EdDataFim->isEnabled())
        return true;
    if (VaziaFRlMovCl(EdDataFim)) {
        EdDataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    EdDataFim->setText(CompletaData(EdDataFim->text()));
    if (!EdDataFim->DataValor().isValid() || (!VaziaFRlMovCl(EdDataIni) && !EdDataIni->DataValor().isValid())) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    if (!VaziaFRlMovCl(EdDataIni) && EdDataIni->DataValor() > EdDataFim->DataValor()) {
        MsgAviso(QStringLiteral("Data Final não pode ser menor que a inicial !"));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::CodMoedaExit2()
{
    if (CodMoeda->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Moeda não pode ficar em branco !"));
        CodMoeda->setFocus();
        return false;
    }
    const QString codigo = ZeroEsquerda(CodMoeda->text().trimmed(), 2);
    if (!TExtratoCliente(ConexaoFRlMovCl()).MoedaExiste(codigo)) {
        MsgAviso(QStringLiteral("Código de Moeda Não Encontrado !"));
        CodMoeda->setText(QStringLiteral("01"));
        CodMoeda->setFocus();
        return false;
    }
    CodMoeda->setText(codigo);
    return true;
}

bool TFRlMovCl::TipoDoctoExit2()
{
    const QString tipo = TipoDocto->text().trimmed();
    if (tipo.isEmpty() || TExtratoCliente(ConexaoFRlMovCl()).TipoDocumentoExiste(tipo))
        return true;
    MsgAviso(QStringLiteral("Tipo de Documento não Cadastrado !"));
    TipoDocto->clear();
    TipoDocto->setFocus();
    return false;
}

bool TFRlMovCl::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodEmpresa1 || w == CodEmpresa2)
            ok = CodEmpresaExit2(static_cast<QLineEdit*>(w));
        else if (w == CodCliente1)
            ok = CodClienteExit2(CodCliente1, MostraCliente1, true);
        else if (w == CodCliente2)
            ok = CodClienteExit2(CodCliente2, MostraCliente2, true);
        else if (w == EdDataIni)
            ok = DataIniExit2();
        else if (w == EdDataFim)
            ok = DataFimExit2();
        else if (w == CodMoeda)
            ok = CodMoedaExit2();
        else if (w == TipoDocto)
            ok = TipoDoctoExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// Every field is checked at print time, in field order.
bool TFRlMovCl::ValidaFiltrosProprios()
{
    if (!CodEmpresaExit2(CodEmpresa1) || !CodEmpresaExit2(CodEmpresa2) ||
        !CodClienteExit2(CodCliente1, MostraCliente1) || !CodClienteExit2(CodCliente2, MostraCliente2) ||
        !DataIniExit2() || !DataFimExit2() || !CodMoedaExit2() || !TipoDoctoExit2())
        return false;
    if (CodCliente1->text().isEmpty()) {
        CodCliente1->setText(QStringLiteral("00000000"));
        CodCliente2->setText(QStringLiteral("99999999"));
    } else if (CodCliente2->text().isEmpty()) {
        CodCliente2->setText(QStringLiteral("99999999"));
    }
    return true;
}

void TFRlMovCl::PImprime()
{
    const TExtratoCliente extrato(ConexaoFRlMovCl());
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(extrato.PrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(extrato.UltimaFilial());
    TFiltroExtrato f;
    f.CodEmpresa1 = CodEmpresa1->text();
    f.CodEmpresa2 = CodEmpresa2->text();
    f.CodCliente1 = CodCliente1->text();
    f.CodCliente2 = CodCliente2->text();
    f.DataIni = EdDataIni->DataValor();
    f.DataFim = EdDataFim->DataValor();
    f.TipoDocto = TipoDocto->text().trimmed();
    f.CodDocto = CodDocto->text().trimmed();
    f.CodMoeda = CodMoeda->text();
    TSaidaRelatorio& s = IniciaSaida();
    extrato.Gera(
        f,
        [&s](const QStringList& l) {
            for (const QString& t : l)
                s.Coluna(t, 0, true);
        },
        [&] {
            if (UmPorPagina->isChecked())
                s.NovaPagina();
        });
    FinalizaSaida();
}
