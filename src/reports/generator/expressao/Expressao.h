#pragma once

// Linguagem de expressões dos relatórios do gerador: a árvore de objetos,
// as funções internas, as funções de usuário e o interpretador.

#include "core/Excecoes.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;

// Tipos de valor, na ordem em que o tipo comum de dois operandos é o menor.
enum TTipoValor : int { tvTexto = 0, tvDataHora = 1, tvReal = 2, tvInteiro = 3, tvLogico = 4 };

// Códigos dos operadores.
enum TOperador : int {
    opNot = 0, opExp = 1, opMult = 2, opDiv = 3, opDivInteira = 4, opResto = 5, opE = 6, opShl = 7,
    opShr = 8, opMais = 9, opMenos = 10, opOu = 11, opXor = 12, opIgual = 13, opDiferente = 14,
    opMenor = 15, opMaior = 16, opMenorIgual = 17, opMaiorIgual = 18
};

// Falha do avaliador de expressões, sempre com mensagem em português.
class EExpression : public Exception
{
public:
    using Exception::Exception;
};

QString FNomeTipoValor(int tipo);
QString FNomeOperador(int operador);

// Formas de texto da linguagem (independentes do idioma da máquina).
QString FTextoReal(double valor);          // até 15 dígitos significativos, vírgula decimal
QString FTextoDataHora(double dias);       // "dd/mm/yyyy" e a hora quando não é meia-noite
QString FTextoLogico(bool valor);          // "FALSO" / "VERDADEIRO"
double FTextoParaDataHora(const QString& texto);
double FTextoParaReal(const QString& texto);
int32_t FTextoParaInteiro(const QString& texto);

// O contador de páginas da impressão por bandas, lido pela palavra PAGINA.
int FPaginaRelatorio();
void PDefinePaginaRelatorio(int pagina);

class TParameterList;

// Raiz de todos os nós da árvore.
class TExpression
{
public:
    TExpression() = default;
    TExpression(const TExpression&) = delete;
    TExpression& operator=(const TExpression&) = delete;
    virtual ~TExpression() = default;

    virtual QString FValorTexto();
    virtual double FValorDataHora();
    virtual double FValorReal();
    virtual int32_t FValorInteiro();
    virtual bool FValorLogico();
    virtual int FTipoValor() = 0;
    virtual bool FVazio();
    virtual void PDefineVazio(bool vazio);
    void PMarcaVazio() { PDefineVazio(true); }

protected:
    bool m_vazio = true;
};

using TExpressao = std::unique_ptr<TExpression>;

// Os argumentos de uma chamada, na ordem escrita; a lista é dona deles.
class TParameterList
{
public:
    void PAdiciona(TExpressao argumento) { m_itens.push_back(std::move(argumento)); }
    TExpression* FItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
    int FQuantidade() const { return int(m_itens.size()); }

private:
    std::vector<TExpressao> m_itens;
};

using TListaParametros = std::unique_ptr<TParameterList>;

// Quem dá sentido aos identificadores: recebe o nome em maiúsculas e a lista
// de argumentos (nula sem parênteses); ao devolver um objeto, pode tomar a
// lista para si. Devolve nulo quando não conhece o identificador.
using TResolveIdentificador = std::function<TExpressao(const QString& identificador, TListaParametros& lista)>;

class TStringLiteral : public TExpression
{
public:
    explicit TStringLiteral(const QString& valor) : m_valor(valor) { m_vazio = false; }
    QString FValorTexto() override;
    double FValorDataHora() override;
    int FTipoValor() override { return tvTexto; }

private:
    QString m_valor;
};

class TDateTimeLiteral : public TExpression
{
public:
    explicit TDateTimeLiteral(double valor) : m_valor(valor) { m_vazio = false; }
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int FTipoValor() override { return tvDataHora; }

private:
    double m_valor;
};

class TFloatLiteral : public TExpression
{
public:
    explicit TFloatLiteral(double valor) : m_valor(valor) { m_vazio = false; }
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int FTipoValor() override { return tvReal; }

private:
    double m_valor;
};

class TIntegerLiteral : public TExpression
{
public:
    explicit TIntegerLiteral(int32_t valor) : m_valor(valor) { m_vazio = false; }
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    int FTipoValor() override { return tvInteiro; }

private:
    int32_t m_valor;
};

class TBooleanLiteral : public TExpression
{
public:
    explicit TBooleanLiteral(bool valor) : m_valor(valor) { m_vazio = false; }
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override { return tvLogico; }

private:
    bool m_valor;
};

class TUnaryOp : public TExpression
{
public:
    TUnaryOp(int operador, TExpressao operando);
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override;
    bool FVazio() override;

private:
    TExpressao m_operando;
    int m_tipoOperando;
    int m_operador;
};

class TBinaryOp : public TExpression
{
public:
    TBinaryOp(int operador, TExpressao esquerdo, TExpressao direito);
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override;
    bool FVazio() override;

private:
    TExpressao m_esquerdo;
    TExpressao m_direito;
    int m_operador;
    int m_tipoComum;
};

class TRelationalOp : public TExpression
{
public:
    TRelationalOp(int operador, TExpressao esquerdo, TExpressao direito);
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override { return tvLogico; }
    bool FVazio() override { return false; }

private:
    TExpressao m_esquerdo;
    TExpressao m_direito;
    int m_operador;
};

// Chamada de função: dona da lista de argumentos (nula sem parênteses).
class TFunction : public TExpression
{
public:
    explicit TFunction(TListaParametros lista) : m_lista(std::move(lista)) {}
    TExpression* FParametro(int indice) const { return m_lista->FItem(indice); }
    int FQtdParametros() const { return m_lista ? m_lista->FQuantidade() : 0; }

protected:
    TListaParametros m_lista;
};

class TTypeCast : public TFunction
{
public:
    TTypeCast(TListaParametros lista, int destino);
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override { return m_destino; }

private:
    int m_destino;
};

class TMathExpression : public TFunction
{
public:
    TMathExpression(TListaParametros lista, int funcao) : TFunction(std::move(lista)), m_funcao(funcao) {}
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    int FTipoValor() override;
    bool FVazio() override;

private:
    void PVerificaParametros();
    int m_funcao;
};

class TStringExpression : public TFunction
{
public:
    TStringExpression(TListaParametros lista, int funcao) : TFunction(std::move(lista)), m_funcao(funcao) {}
    QString FValorTexto() override;
    int32_t FValorInteiro() override;
    int FTipoValor() override;
    bool FVazio() override;

private:
    void PVerificaParametros();
    int m_funcao;
};

class TConditional : public TFunction
{
public:
    explicit TConditional(TListaParametros lista) : TFunction(std::move(lista)) {}
    QString FValorTexto() override { return FRamoEscolhido()->FValorTexto(); }
    double FValorDataHora() override { return FRamoEscolhido()->FValorDataHora(); }
    double FValorReal() override { return FRamoEscolhido()->FValorReal(); }
    int32_t FValorInteiro() override { return FRamoEscolhido()->FValorInteiro(); }
    bool FValorLogico() override { return FRamoEscolhido()->FValorLogico(); }
    int FTipoValor() override { return FRamoEscolhido()->FTipoValor(); }
    bool FVazio() override { return FRamoEscolhido()->FVazio(); }

private:
    TExpression* FRamoEscolhido();
};

// Chamada de uma função gravada em GREL_FUNCOES. O corpo é a fórmula
// interpretada; seus PARAMn apontam para os argumentos desta chamada sem
// serem donos deles.
class TUserExpression : public TFunction
{
public:
    TUserExpression(const QString& nome, TListaParametros& lista, TDataSet* funcoes,
                    const TResolveIdentificador& resolve, const QString& tipos, const QString& formula);
    QString FValorTexto() override;
    double FValorDataHora() override;
    double FValorReal() override;
    int32_t FValorInteiro() override;
    bool FValorLogico() override;
    int FTipoValor() override;
    bool FVazio() override;

    void PVerificaParametros();
    TExpressao FResolveParametro(const QString& identificador, TListaParametros& lista);
    static bool FAceitaTipo(TExpression* argumento, int tipoEsperado);

private:
    TExpressao m_corpo;
    QString m_nome;
    QString m_tipos;
    TResolveIdentificador m_resolve;
    TDataSet* m_funcoes;
};

// Tipo esperado por uma letra de TIPOPARAM.
int FTipoDaLetra(QChar letra);

// Interpreta o texto numa árvore. funcoes é um dataset aberto de
// GREL_FUNCOES (NOMEFUNCAO, TIPOPARAM, FORMULA) ou nulo; resolve dá
// sentido aos demais identificadores. Falhas: EExpression com
// "Erro ao interpretar a expressão ..." à frente.
TExpressao FInterpretaExpressao(const QString& texto, TDataSet* funcoes = nullptr,
                                const TResolveIdentificador& resolve = {});

// A função interna de nome dado, ou nulo quando o nome não é de uma.
TExpressao FCriaFuncaoInterna(const QString& nome, TListaParametros& lista);

// A chamada da função de usuário de nome dado, ou nulo quando não há.
TExpressao FCriaFuncaoUsuario(const QString& nome, TDataSet* funcoes, TListaParametros& lista,
                              const TResolveIdentificador& resolve);

// Verdadeiro quando o texto não é vazio e só tem dígitos de 0 a 9.
bool FSomenteDigitos(const QString& texto);

// Juros de um valor à taxa mensal em %, entre duas datas; tipo "C" composto
// (capitalização diária em meses de 30 dias) ou "S" simples.
double FCalculaJuros(double valor, double taxa, double dataFinal, double dataInicial, QChar tipo);
