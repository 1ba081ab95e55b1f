-- The appearance of 3D surface graphs: "Défaut" is the user's default, "Base" the factory values that
-- "Revenir aux valeurs d'origine" copies over it. Colours are stored as red, green and blue components.
CREATE TABLE [InfoGraphe3D] (
    [Identificateur] TEXT NOT NULL PRIMARY KEY,
    [Type] SMALLINT NOT NULL DEFAULT 0,
    [flag_axes] SMALLINT NOT NULL DEFAULT 1,
    [flag_boite] SMALLINT NOT NULL DEFAULT 1,
    [flag_cotes] SMALLINT NOT NULL DEFAULT 1,
    [flag_fond] SMALLINT NOT NULL DEFAULT 1,
    [couleur_fond_R] SMALLINT NOT NULL DEFAULT 0,
    [couleur_fond_G] SMALLINT NOT NULL DEFAULT 0,
    [couleur_fond_B] SMALLINT NOT NULL DEFAULT 0,
    [couleur_texte_R] SMALLINT NOT NULL DEFAULT 255,
    [couleur_texte_G] SMALLINT NOT NULL DEFAULT 255,
    [couleur_texte_B] SMALLINT NOT NULL DEFAULT 0,
    [couleur_debut_R] SMALLINT NOT NULL DEFAULT 255,
    [couleur_debut_G] SMALLINT NOT NULL DEFAULT 0,
    [couleur_debut_B] SMALLINT NOT NULL DEFAULT 0,
    [couleur_fint_R] SMALLINT NOT NULL DEFAULT 0,
    [couleur_fint_G] SMALLINT NOT NULL DEFAULT 0,
    [couleur_fint_B] SMALLINT NOT NULL DEFAULT 255,
    [nb_couleur] SMALLINT NOT NULL DEFAULT 10
);

INSERT INTO [InfoGraphe3D] VALUES
    ('Défaut', 0, 1, 1, 1, 1, 0, 0, 0, 255, 255, 0, 255, 0, 0, 0, 0, 255, 10),
    ('Base', 0, 1, 1, 1, 1, 0, 0, 0, 255, 255, 0, 255, 0, 0, 0, 0, 255, 10);

-- The names are crossed: the row name "Base" opens "GetDefautInfoGraphe3D", any other name "GetBaseInfoGraphe3D".
INSERT INTO MSysQueries ([Name], [SQL]) VALUES
    ('GetDefautInfoGraphe3D', 'SELECT * FROM [InfoGraphe3D] WHERE [Identificateur] = ''Base'''),
    ('GetBaseInfoGraphe3D', 'SELECT * FROM [InfoGraphe3D] WHERE [Identificateur] = ''Défaut''');
