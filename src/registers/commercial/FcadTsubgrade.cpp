/*
 * The composite grid register (table SUBGRADE) keeps a two-character code, a short and a full
 * description, and a division type of 1 or 2. kConfigTsubgrade supplies the names, messages,
 * listing and grid columns to TCadastroPadrao, and the constructor builds the fields and then
 * calls Configura and Prepara. Changing or deleting a grid is refused while TConsultasCdGrade
 * reports products using its code. In consultation the table is kept in description order, and the
 * listing switches to that order and back to key order.
 */
#include "registers/commercial/FcadTsubgrade.h"
#include "registers/commercial/ConsultasCdGrade.h"

#include "core/ui/AvisoExclusao.h"
#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/Dicionario.h"
#include "core/db/Transacao.h"
#include "core/ui/GrupoRadio.h"

#include <QLineEdit>

// Set by the constructor, and QPointer turns it null once the form is destroyed.
QPointer<TfcadTsubgrade> fcadTsubgrade;

namespace {
// LarguraChave 2 matches the two-character key field and the two-digit codes ProximoCod proposes;
// the listing columns start at 0, 7, 29 and 75.
const TConfigCadastro kConfigTsubgrade{
    .NomeTabela = QStringLiteral("SUBGRADE"),
    .OrdemChave = QStringLiteral("CODSUBGRADE"),
    .OrdemPesquisa = QStringLiteral("DESCSUBGRADE"),
    .LarguraChave = 2,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe grades cadastradas."),
    .MsgChaveBranco = QStringLiteral("O Código da Grade não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("O Código da Grade não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código da Grade já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Deseja excluir esta Grade? "),
    .TituloLista = QStringLiteral("Relatorio Subgrade Cadastrada"),
    .ColunasLista = {QStringLiteral("Código,000;Descrição,007;Descrição Completa,029;Tipo,075")},
    .LarguraLista = 80,
    .NomeGrade = QStringLiteral("GridTsubgrade"),
    .ColunasGrade = {QStringLiteral("CODSUBGRADE"), QStringLiteral("DESCSUBGRADE"),
                     QStringLiteral("DESCSUBGRADECOMPLETA"), QStringLiteral("TIPODIVISAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Descrição Completa"),
                     QStringLiteral("Tipo Divisão")},
};
} // namespace

TfcadTsubgrade::TfcadTsubgrade(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("fcadTsubgrade"));
    setWindowTitle(QStringLiteral("Cadastro de Grade Composta"));
    codsub = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("codsub"), QStringLiteral("CODSUBGRADE"))
                       .Tamanho(2).Largura(40).Chave());
    // The check passes while the field is disabled, so it only stops a blank description while the
    // record is being edited.
    Descsub = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descsub"), QStringLiteral("DESCSUBGRADE"))
                        .Tamanho(20).Maiusculas()
                        .Valida([this] {
                            // Blanks are no description.
                            if (!Descsub->isEnabled() || !Descsub->text().trimmed().isEmpty())
                                return true;
                            MsgAviso(QStringLiteral("Descrição não pode ficar em branco!"),
                                     QStringLiteral("Registro não encontrado"));
                            Foca(Descsub);
                            return false;
                        }));
    DescCompleta = Campo(TDefCampo(QStringLiteral("Descrição Completa"), QStringLiteral("DescCompleta"),
                                   QStringLiteral("DESCSUBGRADECOMPLETA"))
                             .Tamanho(50).Maiusculas());
    // The stored values "1" and "2" are what MostraRegistro reads from TIPODIVISAO and
    // PGravaCampos writes back.
    RgDivisao = new TGrupoRadio(QStringLiteral("RgDivisao"), QStringLiteral("Tipo de Divisão"),
                                {QStringLiteral("&1 - Primeira"), QStringLiteral("&2 - Segunda")},
                                {QStringLiteral("1"), QStringLiteral("2")}, PainelCampos(), 2);
    Coloca(nullptr, RgDivisao, true);
    Configura(kConfigTsubgrade);
    Prepara();
    fcadTsubgrade = this;
}

QString TfcadTsubgrade::ProximoCod()
{
    // None: "01"; a number: plus one in two digits (99 gives 00); else empty.
    const QString maior = FMaiorCodigo(Conexao(), NomeTabela, QStringLiteral("CODSUBGRADE")).trimmed();
    if (maior.isEmpty())
        return QStringLiteral("01");
    bool ok = false;
    const int n = maior.toInt(&ok);
    // ZeroEsquerda pads to two digits and right(2) keeps the last two, so "09" gives "10" and "99"
    // gives "100" then "00".
    return ok ? ZeroEsquerda(QString::number(n + 1), 2).right(2) : QString();
}

// Returns true and warns when products use the current code; the last word of the message depends
// on Opcao, "excluida" for exclusion and "alterada" otherwise.
bool TfcadTsubgrade::FParteEmUso()
{
    const QString cod = codsub->text().trimmed();
    if (!TConsultasCdGrade(Conexao()).ParteEmUso(cod))
        return false;
    MsgAviso(QStringLiteral("Atenção!\rExiste produtos relacionados com esta grade.\rA mesma não poderá ser ")
             + (Opcao == TOpcao::Exclusao ? QStringLiteral("excluida.") : QStringLiteral("alterada.")));
    return true;
}

bool TfcadTsubgrade::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    // The in-use check applies only to alteration, and in consultation the screen goes back to
    // browsing instead of staying in edit.
    if (Opcao == TOpcao::Alteracao && FParteEmUso()) {
        if (EmConsulta)
            VoltaCons();
        return false;
    }
    return true;
}

void TfcadTsubgrade::AntesGravar()
{
    // Any std::exception from the base save step is rethrown as Exception, prefixed by the
    // operation and followed by its text as the reason.
    try {
        TCadastroPadrao::AntesGravar();
    } catch (const std::exception& e) {
        throw Exception((Opcao == TOpcao::Inclusao ? QStringLiteral("Erro Na Inclusão.") : QStringLiteral("Erro Na Alteração."))
                        + QStringLiteral("\rMotivo: ") + QString::fromUtf8(e.what()));
    }
}

void TfcadTsubgrade::ExcluiRegistro(bool daGrade)
{
    TAvisoExclusao aviso(this);
    // Nothing is deleted if the grid is in use or the user declines, and aviso.Excluido is reached
    // only after the transaction is confirmed.
    if (!FParteEmUso() && MsgPergunta(MsgConfirmaExclusao, QStringLiteral("Confirma Exclusão"))) {
        try {
            TTransacao transacao(Conexao());
            Gravador().Exclui(Tabela());
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            // A failure is only reported, and the screen handling below runs in every case.
            MsgErro(QStringLiteral("Erro Na Exclusão.\rMotivo: ") + QString::fromUtf8(e.what()));
        }
    }
    // Called from the grid, the screen is left as it is; otherwise consultation is cancelled or
    // the option is reopened.
    if (daGrade)
        return;
    if (EmConsulta) {
        Cancelar();
        return;
    }
    AbreOpcao();
}

void TfcadTsubgrade::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    RgDivisao->setEnabled(habilita);
}

void TfcadTsubgrade::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // A cleared record starts on the first division.
    RgDivisao->DefineValor(QStringLiteral("1"));
}

void TfcadTsubgrade::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // With no record there is no TIPODIVISAO to read, so the radio keeps its current value.
    if (!Tabela().IsEmpty())
        RgDivisao->DefineValor(Tabela().FieldByName(QStringLiteral("TIPODIVISAO")).AsString());
}

void TfcadTsubgrade::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // Both descriptions are written here only when inserting, while TIPODIVISAO is written on
    // every save.
    if (inclusao) {
        t.FieldByName(QStringLiteral("DESCSUBGRADE")).SetAsString(Descsub->text().trimmed());
        t.FieldByName(QStringLiteral("DESCSUBGRADECOMPLETA")).SetAsString(DescCompleta->text().trimmed());
    }
    // Any value other than "2", including none, is stored as 1.
    t.FieldByName(QStringLiteral("TIPODIVISAO")).SetAsInteger(RgDivisao->Valor() == QLatin1String("2") ? 2 : 1);
}

void TfcadTsubgrade::PGeraImpressao(TEscritorLista& escritor)
{
    TTable& t = Tabela();
    if (t.IsEmpty()) {
        MsgInformacao(QStringLiteral("Não Existem Dados para Exibição."));
        return;
    }
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // The listing runs in description order, and key order is restored once it is finished.
    ReordenaTabela(OrdemPesquisa);
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODSUBGRADE")).AsString(), 0, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString(), 7, false);
        // The full description is cut to 45 characters for the listing.
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCSUBGRADECOMPLETA")).AsString().left(45), 29, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("TIPODIVISAO")).AsString(), 76, true);
    }
    escritor.Finaliza();
    ReordenaTabela(OrdemChave);
}

// Anterior and Próximo walk the parts in description order.
void TfcadTsubgrade::VoltaCons()
{
    TCadastroPadrao::VoltaCons();
    ReordenaTabela(OrdemPesquisa);
}

bool TfcadTsubgrade::ValidaChave()
{
    const bool ok = TCadastroPadrao::ValidaChave();
    // After a key lookup in consultation, description order is put back so browsing continues in
    // that order.
    if (EmConsulta)
        ReordenaTabela(OrdemPesquisa);
    return ok;
}

// An empty table gives a warning and true, and then Próximo and Anterior do nothing.
bool TfcadTsubgrade::NadaParaNavegar()
{
    if (!Tabela().IsEmpty())
        return false;
    MsgAviso(QStringLiteral("Nenhuma Subgrade cadastrada!"), QStringLiteral("Registro não encontrado"));
    return true;
}

void TfcadTsubgrade::ProximoRegistro()
{
    if (!NadaParaNavegar())
        TCadastroPadrao::ProximoRegistro();
}

void TfcadTsubgrade::RegistroAnterior()
{
    if (!NadaParaNavegar())
        TCadastroPadrao::RegistroAnterior();
}
