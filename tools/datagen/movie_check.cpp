/*
 * Loads a QML file in a fresh engine, creates its root and checks it against a MovieContract: the
 * root must be a QQuickItem, its stageWidth and stageHeight must equal the contract's stage, and
 * each listed property and signal must exist. Engine warnings are gathered as faults instead of
 * being printed, and the contract's optional exercise adds its own. An empty list means every
 * check passed.
 */
#include "movie_check.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace linvora::datagen {

QStringList checkQmlMovie(const QString& path, const MovieContract& contract) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read").arg(path)};
    QStringList faults;
    QQmlEngine engine;
    engine.setOutputWarningsToStandardError(false);
    // faults is declared before engine, so the engine is destroyed first and the captured
    // reference stays valid for every warning.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&](const QList<QQmlError>& list) {
        for (const QQmlError& error : list)
            faults << error.toString();
    });
    QQmlComponent component(&engine);
    component.setData(file.readAll(), QUrl::fromLocalFile(path));
    // create is called only when the component compiled; root is declared after engine, so it is
    // deleted while the engine still exists.
    const std::unique_ptr<QObject> root(component.isReady() ? component.create() : nullptr);
    if (!root) {
        for (const QQmlError& error : component.errors())
            faults << error.toString();
        // A failed start with no reported error still yields one fault, so failure never returns
        // an empty list.
        return faults.isEmpty() ? QStringList{QStringLiteral("%1 does not start").arg(path)}
                                : faults;
    }
    if (!root->inherits("QQuickItem"))
        faults << QStringLiteral("%1: the root is not an Item").arg(path);
    // A missing property gives an invalid value whose toInt is 0, so it fails here unless that
    // stage side is 0.
    if (root->property("stageWidth").toInt() != contract.stage.width() ||
        root->property("stageHeight").toInt() != contract.stage.height())
        faults << QStringLiteral("%1: the stage is not %2 × %3")
                      .arg(path)
                      .arg(contract.stage.width())
                      .arg(contract.stage.height());
    const QMetaObject* meta = root->metaObject();
    for (const char* name : contract.members)
        if (meta->indexOfProperty(name) < 0)
            faults << QStringLiteral("%1: no property %2").arg(path, QLatin1String(name));
    for (const char* signature : contract.signatures)
        if (meta->indexOfSignal(signature) < 0)
            faults << QStringLiteral("%1: no signal %2").arg(path, QLatin1String(signature));
    // Runs last, on the live root, after the static checks.
    if (contract.exercise)
        faults << contract.exercise(*root);
    return faults;
}

} // namespace linvora::datagen
