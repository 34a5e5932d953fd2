/*
 * Maintains the manufacturers table through the generic TCadastroPadrao form, which is driven by
 * the configuration block below and three declared fields. The code is proposed from the next free
 * value and locked on insertion. The CNPJ is checked for length, check digits and, on insertion,
 * uniqueness. While a record is being chosen, F5 sets BuscaPorCnpj so that leaving the CNPJ field
 * finds the manufacturer by document and continues the current option on it. PGravaCampos stores
 * the CNPJ as its masked text, and the uniqueness and look-up queries are given that same masked
 * text.
 */
#include "registers/products/satellites/FCdFabri.h"
#include "registers/products/satellites/ConsultasFabricantes.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

QPointer<TFCdFabri> FCdFabri;

namespace {
// Five-digit integer key proposed on insertion. Searches go by description prefix, and the list
// and grid order by description, then code.
const TConfigCadastro kConfigTFCdFabri{
    .NomeTabela = QStringLiteral("CADFABR"),
    .OrdemChave = QStringLiteral("CODFABRIC"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO, CODFABRIC"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .BuscaPorPrefixo = true,
    .NomeIntegracao = QStringLiteral("CadFabr"),
    .LarguraChave = 5,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .OciosoSempreNaAtivacao = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum Fabricante cadastrado !"),
    .MsgChaveBranco = QStringLiteral("O campo do Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão?"),
    .TituloLista = QStringLiteral("Relatorio De Fabricantes"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,030")},
    .LarguraLista = 77,
    .NomeRelatorio = QStringLiteral("FCdFabri"),
    .ColunasDados = {{QStringLiteral("CODFABRIC"), 0}, {QStringLiteral("DESCRICAO"), 30}},
    .NomeGrade = QStringLiteral("GridFabricante"),
    .ColunasGrade = {QStringLiteral("DESCRICAO"), QStringLiteral("CODFABRIC")},
    .TitulosGrade = {QStringLiteral("Descrição"), QStringLiteral("Código")},
};
}

TFCdFabri::TFCdFabri(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdFabri"));
    setWindowTitle(QStringLiteral("Cadastro de Fabricantes"));

    // The configuration must be applied before the fields are declared, since Campo and Prepara
    // build on it.
    Configura(kConfigTFCdFabri);

    CodFabric = Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodFabric"), QStringLiteral("CODFABRIC"))
                          .Tamanho(5).Chave());
    CGCCPF = Campo(TDefCampo(QStringLiteral("CNPJ:"), QStringLiteral("CGCCPF"), QStringLiteral("CGCCPF"))
                       .Mascara(QStringLiteral("99.999.999/9999-99;_")).Valida([this] { return CGCCPFExit2(); }));
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(30).Maiusculas().NovaLinha().Valida([this] { return DescricaoExit2(); }));
    // The filter lets eventFilter below place the cursor when an empty CNPJ gains focus.
    CGCCPF->installEventFilter(this);
    Prepara();
    // Published only after Prepara, so the global never points at a half-built form.
    FCdFabri = this;
}

TFCdFabri::~TFCdFabri() = default;

QString TFCdFabri::ProximoCod()
{
    // The next code is derived from CADFABR.CODFABRIC and padded to the five-digit key width.
    return FProximoCodigo(Conexao(), QStringLiteral("CADFABR"), QStringLiteral("CODFABRIC"), 5);
}

bool TFCdFabri::CGCCPFExit2()
{
    // A disabled CNPJ is not being edited, so every check is skipped and the exit is accepted.
    if (!CGCCPF->isEnabled())
        return true;
    const QString digitos = FSoNumeros(CGCCPF->text());
    // Only a partly typed document is refused here: for example "1234" gives 4 digits, which is
    // under 14. An empty CNPJ passes every check in this method.
    if (!digitos.isEmpty() && digitos.size() < 14)
        return Recusa(CGCCPF, QStringLiteral("CNPJ incompleto !"), false);
    // Wrong check digits are refused on Enter and on Ok alike.
    if (!digitos.isEmpty() && !ValidaCpfCnpj(digitos, TipoPessoa)) {
        // The field is cleared and refocused, so wrong check digits must be retyped rather than
        // kept.
        MsgAviso(QStringLiteral("CNPJ Inválido!"), QStringLiteral("Atenção"));
        CGCCPF->clear();
        FocaCnpj();
        return false;
    }
    // On insertion only, a document already stored is refused. The masked text is passed, matching
    // how PGravaCampos stores it.
    if (Opcao == TOpcao::Inclusao && !digitos.isEmpty() && TConsultasFabricantes::CodigoPorDocumento(Conexao(), CGCCPF->text())) {
        Recusa(CGCCPF, QStringLiteral("CNPJ já cadastrado !"));
        FocaCnpj();
        return false;
    }
    // Runs only when F5 has set the flag while a record is being chosen for Alteração, Exclusão or
    // Consulta, and not while a record is already shown.
    if (BuscaPorCnpj && !EmConsulta
        && (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta)) {
        // The flag is cleared before the look-up, so a failed search does not repeat on the next
        // exit from the field.
        BuscaPorCnpj = false;
        const auto codigo = TConsultasFabricantes::CodigoPorDocumento(Conexao(), CGCCPF->text());
        if (!codigo) {
            Recusa(CGCCPF, QStringLiteral("Forncecedor não cadastrado !"));
            FocaCnpj();
            return false;
        }
        // Positions the table on the found code so that MostraRegistro and the option continued
        // below act on that manufacturer.
        Tabela().Locate(QStringLiteral("CODFABRIC"), *codigo);
        EmConsulta = true;
        MostraRegistro();
        if (Opcao == TOpcao::Alteracao) {
            AbreOpcao();
        } else if (Opcao == TOpcao::Exclusao) {
            ExcluiRegistro(false);
        } else {
            VoltaCons();
            Opcao = TOpcao::Consulta;
        }
        // Returns false even after a successful look-up, because the form has already moved on to
        // the found record instead of accepting the field normally.
        return false;
    }
    return true;
}

bool TFCdFabri::DescricaoExit2()
{
    if (!Descricao->isEnabled())
        return true;
    if (Descricao->text().trimmed().isEmpty())
        return Recusa(Descricao, QStringLiteral("Descrição não pode ficar em branco !"));
    return true;
}

bool TFCdFabri::PodeIniciarOpcao(TOpcao opcao)
{
    // Only Alteração gets this form's own empty-table message; every other option is judged by the
    // base class.
    if (opcao == TOpcao::Alteracao && Tabela().IsEmpty()) {
        MsgAviso(QStringLiteral("Não existe nenhum Fabricante Cadastrado !"));
        return false;
    }
    return TCadastroPadrao::PodeIniciarOpcao(opcao);
}

void TFCdFabri::AbreOpcao()
{
    // Any pending F5 request is dropped whenever an option opens.
    BuscaPorCnpj = false;
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The code is generated and cannot be typed.
        CodFabric->setEnabled(false);
        // Insertion starts on the CNPJ, since the code field is locked.
        FocaCnpj();
    } else if (Opcao == TOpcao::Alteracao) {
        if (EmConsulta)
            FocaCnpj();
        else
            CGCCPF->setEnabled(true); // a manufacturer may be asked for by CNPJ (F5)
    }
}

void TFCdFabri::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // A CNPJ left empty is stored empty, not as its punctuation.
    const QString cnpj = FSoNumeros(CGCCPF->text()).isEmpty() ? QString() : CGCCPF->text().trimmed();
    // The value written replaces whatever the base class stored for CGCCPF.
    Tabela().FieldByName(QStringLiteral("CGCCPF")).SetAsString(cnpj);
}

void TFCdFabri::FocaCnpj()
{
    Foca(CGCCPF);
    // An empty mask with the cursor elsewhere would start typing mid-mask, so the cursor goes to
    // position 0.
    if (FSoNumeros(CGCCPF->text()).isEmpty())
        CGCCPF->setCursorPosition(0);
}

bool TFCdFabri::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering an empty CNPJ puts the cursor on the mask's first position.
    if (objeto == CGCCPF && evento->type() == QEvent::FocusIn && FSoNumeros(CGCCPF->text()).isEmpty())
        CGCCPF->setCursorPosition(0);
    return TCadastroPadrao::eventFilter(objeto, evento);
}

bool TFCdFabri::TeclaFuncao(int numero)
{
    // F5 sets the look-up only while the code field is editable, so it applies while a record is
    // being chosen and not once one is open.
    if (numero == 5 && !EmConsulta && CodFabric->isEnabled()
        && (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta))
        BuscaPorCnpj = true;
    return TCadastroPadrao::TeclaFuncao(numero);
}
